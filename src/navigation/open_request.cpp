#include "navigation/open_request.h"

OpenRequest::OpenRequest(QObject *parent) : QObject(parent)
{}

void OpenRequest::openDialog(const QObject *context)
{
    forContext(context)->openDialog();
}

void OpenRequest::openDialog()
{
    emit dialogRequested();
}
