#include "shell/language_switch.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    AppSettings::Language language = AppSettings::Language::AsShipped;
    std::unique_ptr<QTranslator> translator;
};

Installed &installed()
{
    static Installed current; // one catalogue for the process
    return current;
}

// The compiled catalogue of `language` in the resources; empty for AsShipped.
QString catalogueOf(AppSettings::Language language)
{
    switch (language) {
    case AppSettings::Language::English:
        return QStringLiteral(":/i18n/brainhop_en.qm");
    case AppSettings::Language::Arabic:
        return QStringLiteral(":/i18n/brainhop_ar.qm");
    case AppSettings::Language::AsShipped:
        break;
    }
    return {};
}

} // namespace

LanguageSwitch *LanguageSwitch::create(QQmlEngine *engine, QJSEngine *)
{
    return new LanguageSwitch(engine); // the engine owns its singletons
}

LanguageSwitch::LanguageSwitch(QQmlEngine *engine) : _engine(engine)
{
    install(AppSettings::instance()->language());
    connect(AppSettings::instance(), &AppSettings::languageChanged, this, &LanguageSwitch::follow);
}

bool LanguageSwitch::rightToLeft()
{
    return AppSettings::instance()->language() == AppSettings::Language::Arabic;
}

void LanguageSwitch::install(AppSettings::Language language)
{
    Installed &current = installed();
    if (current.language == language)
        return;
    if (current.translator) {
        QCoreApplication::removeTranslator(current.translator.get());
        current.translator.reset();
    }
    current.language = language;
    const QString catalogue = catalogueOf(language);
    if (catalogue.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(catalogue)) {
        qWarning("The catalogue %s could not be loaded; the texts stay as shipped",
                 qUtf8Printable(catalogue));
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    current.translator = std::move(translator);
}

void LanguageSwitch::follow()
{
    install(AppSettings::instance()->language());
    _engine->retranslate();
    emit rightToLeftChanged();
}
