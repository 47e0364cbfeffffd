#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Keeps keyboard focus and what assistive tools see in step with where a part of the
// window stands: a page, or a modal drawer or dialog. While the part is covered (by a
// page above it, or by a modal part of the same window) nothing of it is offered to
// assistive tools, not even what is made while it is covered, so a screen reader cannot
// read or press what the user cannot see; what is drawn does not change. Tools that keep
// a copy of the tree are told when the part leaves it and when it comes back. When the part
// comes on top again, the item that last had focus in it takes focus back, so the user
// lands on the control that opened what covered it. The first time the part comes on
// top, focus goes to `initialFocus`, or else to the part itself, so that a screen reader
// reads its name (a page's title) and the first Tab still lands on the first control.
class PageFocus : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The item whose whole subtree is managed.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged REQUIRED)
    // The part is shown and nothing of its own kind covers it (a page on top, a popup open).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // While active, the part is modal: it covers every other part of its window, and is
    // covered only by a modal part that became active after it.
    Q_PROPERTY(bool modal READ modal WRITE setModal NOTIFY modalChanged)
    // Where focus was is kept for the next time the part comes on top. False forgets it:
    // a drawer the person closed opens again at its first entry.
    Q_PROPERTY(bool keepFocus READ keepFocus WRITE setKeepFocus NOTIFY keepFocusChanged)
    // Where focus goes the first time the part is on top; none: the part itself.
    Q_PROPERTY(
        QQuickItem *initialFocus READ initialFocus WRITE setInitialFocus NOTIFY initialFocusChanged)
    // The item that takes focus when the part is on top again.
    Q_PROPERTY(QQuickItem *lastFocus READ lastFocus NOTIFY lastFocusChanged)

public:
    explicit PageFocus(QObject *parent = nullptr);
    ~PageFocus() override;

    QQuickItem *page() const { return _page; }
    void setPage(QQuickItem *page);
    bool active() const { return _active; }
    void setActive(bool active);
    bool modal() const { return _modal; }
    void setModal(bool modal);
    bool keepFocus() const { return _keepFocus; }
    void setKeepFocus(bool keep);
    QQuickItem *initialFocus() const { return _initialFocus; }
    void setInitialFocus(QQuickItem *item);
    QQuickItem *lastFocus() const { return _lastFocus; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void pageChanged();
    void activeChanged();
    void modalChanged();
    void keepFocusChanged();
    void initialFocusChanged();
    void lastFocusChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQuickWindow *window() const;
    bool coveredByModal() const;
    void apply();
    void applyToOthers();
    void followWindow();
    void noteFocus();
    void forgetFocus();
    void hideFromAssistiveTools();
    void silenceSubtree(QQuickItem *item, bool underSilenced);
    void silenceLater();
    enum class Tell { Tools, Nobody };
    void restoreToAssistiveTools(Tell tell = Tell::Tools);
    void announceReturn(const QList<QQuickItem *> &restored) const;
    void takeFocus();

    QPointer<QQuickItem> _page;
    QPointer<QQuickItem> _initialFocus;
    QPointer<QQuickItem> _lastFocus;
    // The accessibility objects this part turned off, to turn on again.
    QList<QPointer<QObject>> _silenced;
    // The items watched for new children and new accessibility objects while covered.
    QList<QPointer<QQuickItem>> _watched;
    QMetaObject::Connection _windowFocus;
    // When `active` last became true: of two modal parts, the later covers the earlier.
    quint64 _raisedAt = 0;
    bool _active = false;
    bool _modal = false;
    bool _keepFocus = true;
    bool _onTop = false;
    bool _complete = false;
    bool _hidden = false;
    bool _silencePending = false;
};
