#pragma once

#include "data/category.h"
#include "data/progress.h"
#include "screens/page_state.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The learner's progress: per quiz played, the attempts, the best and the last score and the
// scores over time; per category, the totals. Read from the history when the screen opens.
class ProgressScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // Most recently played first; empty until the history has been read.
    Q_PROPERTY(QList<QuizProgress> quizzes READ quizzes NOTIFY figuresChanged)
    Q_PROPERTY(QList<CategoryProgress> categories READ categories NOTIFY figuresChanged)
    // The names of `categories`, in their order; "Category 7" where the category file does not
    // name one. Names read after the history still reach the cards shown.
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY categoryNamesChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY figuresChanged)
    // "No quiz played yet." or a note on entries left out; empty otherwise.
    Q_PROPERTY(QString notice READ notice NOTIFY figuresChanged)

public:
    explicit ProgressScreenState(QObject *parent = nullptr);

    const QList<QuizProgress> &quizzes() const { return _figures.quizzes; }
    const QList<CategoryProgress> &categories() const { return _figures.categories; }
    bool loaded() const { return _loaded; }
    QString notice() const;
    QStringList categoryNames() const;

    // "3 attempts · best 100% · last 25%"
    Q_INVOKABLE static QString quizFiguresText(const QuizProgress &quiz);
    // The chart in words, for a screen reader: how many attempts from when to when, and the
    // scores in order (the first, lowest, highest and last ones when there are many).
    Q_INVOKABLE static QString chartText(const QuizProgress &quiz);
    // The chart's line in a box of `width` × `height`: one point per attempt, oldest at the
    // left, 0% at the bottom and 100% at the top. A single attempt is a point in the middle.
    Q_INVOKABLE static QList<QPointF> chartPoints(const QuizProgress &quiz, double width,
                                                  double height);
    // "4 attempts of 2 quizzes · 10 of 15 right (66.7%) · 00:04:45"
    Q_INVOKABLE static QString categoryFiguresText(const CategoryProgress &category);

signals:
    void figuresChanged();
    void categoryNamesChanged();

protected:
    void start() override;

private:
    ProgressFigures _figures;
    QHash<qint64, QString> _categoryNames;
    bool _loaded = false;
};
