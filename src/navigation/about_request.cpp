#include "navigation/about_request.h"

AboutRequest::AboutRequest(QObject *parent) : QObject(parent)
{}

void AboutRequest::open(const QObject *context)
{
    forContext(context)->open();
}

void AboutRequest::open()
{
    emit openRequested();
}

QString AboutRequest::aboutUrl()
{
    return QStringLiteral(BRAINHOP_ABOUT_URL);
}
