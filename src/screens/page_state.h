#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>

class Navigator;

// What the browsing screens' states share: where their page stands on the
// navigation stack, the back action, and the start of their loads once the view
// has given its properties.
//
// The view binds `shown` and `inStack` to its StackView attached properties. A
// page taken off the stack lives on until its exit transition ends, and an
// asynchronous step that completes in that time must change nothing: `inStack`
// turns false as soon as the stack no longer holds the page.
class PageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)

    // The page is the top of the stack, or is becoming it.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // The stack holds the page, on top or covered.
    Q_PROPERTY(bool inStack READ inStack WRITE setInStack NOTIFY inStackChanged)
    // Why the page's content could not be loaded, in words an author can act
    // on (the file, the place in it, the reason); empty while nothing failed.
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)

public:
    explicit PageState(QObject *parent = nullptr);

    bool shown() const { return _shown; }
    void setShown(bool shown);
    bool inStack() const { return _inStack; }
    void setInStack(bool inStack);
    const QString &loadError() const { return _loadError; }

    // The back icon, Escape and Alt+Left: pops the page when it is on top.
    Q_INVOKABLE void goBack();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void shownChanged();
    void inStackChanged();
    void loadErrorChanged();

protected:
    // Runs once the view has set every property.
    virtual void start() {}
    // The page is on top and stays there: a replacement or pop acts on it.
    bool onTop() const { return _shown && _inStack; }
    Navigator *navigator() const;
    // Writes a failed step to the debug output; the screen keeps its state.
    void warnFailed(const char *step, std::exception_ptr error) const;
    // The same, and the error's message becomes loadError, which the view
    // shows in place of the content that failed.
    void showFailed(const char *step, std::exception_ptr error);

private:
    bool _shown = false;
    bool _inStack = false;
    QString _loadError;
};
