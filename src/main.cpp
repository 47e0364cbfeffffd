#include "shell/app_startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

int main(int argc, char *argv[])
{
    return AppStartup::run(argc, argv);
}
