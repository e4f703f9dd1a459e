#include "ui/language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>

namespace quintara {
namespace {

constexpr const char* kChineseCode = "zh_CN";
constexpr const char* kEnglishCode = "en";
// Where the build embeds the program's translations.
constexpr const char* kProgramTranslation = ":/i18n/quintara_en.qm";
// Qt's translation of its own dialogs and buttons, from Qt's translations folder.
constexpr const char* kQtChineseTranslation = "qtbase_zh_CN";

// True when a UI language tag such as "en-GB" or "zh-Hans-CN" is of `language`.
bool IsOf(const QString& tag, const char* language) {
    const QString prefix = QString::fromLatin1(language);
    return tag.compare(prefix, Qt::CaseInsensitive) == 0 ||
           tag.startsWith(prefix + '-', Qt::CaseInsensitive) ||
           tag.startsWith(prefix + '_', Qt::CaseInsensitive);
}

}  // namespace

Language PreferredLanguage(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        if (IsOf(tag, "en")) return Language::kEnglish;
        if (IsOf(tag, "zh")) return Language::kChinese;
    }
    return Language::kChinese;
}

QString LanguageCode(Language language) {
    return QString::fromLatin1(language == Language::kEnglish ? kEnglishCode : kChineseCode);
}

std::optional<Language> LanguageFromCode(const QString& code) {
    if (code == QLatin1String(kChineseCode)) return Language::kChinese;
    if (code == QLatin1String(kEnglishCode)) return Language::kEnglish;
    return std::nullopt;
}

LanguageSwitcher::LanguageSwitcher(QObject* parent) : QObject(parent) {}

void LanguageSwitcher::apply(Language language) {
    QCoreApplication::removeTranslator(&programTexts_);
    QCoreApplication::removeTranslator(&qtTexts_);
    if (language == Language::kEnglish) {
        if (programTexts_.load(kProgramTranslation)) {
            QCoreApplication::installTranslator(&programTexts_);
        }
    } else if (qtTexts_.load(kQtChineseTranslation,
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts_);
    }
    current_ = language;
    // The application posts the change; deliver it now, so the texts are in
    // the new language as soon as this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

}  // namespace quintara
