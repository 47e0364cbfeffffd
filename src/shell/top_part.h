#pragma once

#include "controls/modal_part.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class CoveredPart;
class QQuickWindow;

// Decides, for its window, which part is on top: the modal part opened last that is still
// open, or else the page on top of the stack once its transition is over. Only that part is
// offered to assistive tools (every other part the window holds is a CoveredPart), and it
// holds focus: when a part comes on top, the item that last had focus in it takes focus back,
// so the person lands on the control that opened what covered it; the first time, focus goes
// to the part's initial focus or to the part itself (a page's title is then read, and the
// first Tab lands on its first control). When focus is lost to nothing (a bar closed under the
// control pressed in it), the part on top takes it back. Made within its window (declared in the
// window's view, or a child of the window), where modal parts find it.
class TopPart : public ModalPartHost {
    Q_OBJECT
    QML_ELEMENT

    // The page on top of the stack, during its transition too.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    // No transition runs on the stack: the page is really on top.
    Q_PROPERTY(bool pageSettled READ pageSettled WRITE setPageSettled NOTIFY pageSettledChanged)
    // The part on top; none during a page transition.
    Q_PROPERTY(QQuickItem *current READ current NOTIFY currentChanged)

public:
    // `parent` is the window served, or an item in it.
    explicit TopPart(QObject *parent = nullptr);
    ~TopPart() override;

    QQuickItem *page() const { return _page; }
    void setPage(QQuickItem *page);
    bool pageSettled() const { return _pageSettled; }
    void setPageSettled(bool settled);
    QQuickItem *current() const { return _current; }

    QQuickWindow *window() const override;
    void partChanged(ModalPart *part) override;
    void partGone(ModalPart *part) override;

signals:
    void pageChanged();
    void pageSettledChanged();
    void currentChanged();

private:
    // A part the window holds: a page or a modal part's item.
    struct Part {
        QPointer<QQuickItem> item;
        // Where focus was in it, for the next time it comes on top.
        QPointer<QQuickItem> lastFocus;
        // Set while the part is out of the tree.
        std::unique_ptr<CoveredPart> covered;
    };

    ModalPart *topModal() const;
    bool covers(const ModalPart *part) const;
    Part &partOf(QQuickItem *item);
    void apply();
    void applyLater();
    void noteFocus();
    bool focusLost(const QQuickItem *focused) const;
    void takeFocusBackLater();
    void takeFocus(Part &part, const ModalPart *modal);

    QPointer<QQuickItem> _page;
    bool _pageSettled = false;
    QPointer<QQuickItem> _current;
    // Every page handed so far that still lives: pages under the top one stay in the window.
    QList<QPointer<QQuickItem>> _pages;
    // The modal parts of this window, and those open in the order they opened.
    QList<QPointer<ModalPart>> _modals;
    QList<QPointer<ModalPart>> _opened;
    std::vector<Part> _parts;
    QMetaObject::Connection _windowFocus;
    // The item that has focus, watched for being hidden.
    QPointer<QQuickItem> _focusHolder;
    bool _applyPending = false;
    bool _focusBackPending = false;
};
