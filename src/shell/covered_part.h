#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QQuickItem;

// Keeps one covered part of a window (a page, a drawer, a dialog) out of reach of assistive
// tools for as long as it lives: nothing of the part is offered, not even what is made while
// it is covered, so a screen reader cannot read or press what the user cannot see; what is
// drawn does not change. Tools that keep a copy of the tree are told when the part leaves it
// and, by uncover(), when it comes back.
class CoveredPart : public QObject {
    Q_OBJECT

public:
    explicit CoveredPart(QQuickItem *part, QObject *parent = nullptr);
    // Puts back what is still covered without telling anyone: the part goes, or stays for good.
    ~CoveredPart() override;

    // Puts the part back in the tree and tells the tools.
    void uncover();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void silenceSubtree(QQuickItem *item, bool underSilenced);
    void silenceLater();
    QList<QQuickItem *> restore();

    QPointer<QQuickItem> _part;
    // The accessibility objects this part turned off, to turn on again.
    QList<QPointer<QObject>> _silenced;
    // The items watched for new children and new accessibility objects.
    QList<QPointer<QQuickItem>> _watched;
    bool _silencePending = false;
};
