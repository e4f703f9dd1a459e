// The language of the window. Chinese is the language the texts are written in;
// English comes from the program's own translation, built from
// src/ui/translations/quintara_en.ts and embedded in the program. Qt's own
// dialogs and buttons speak English unless Qt's Chinese translation is loaded.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTranslator>
#include <optional>

namespace quintara {

enum class Language { kChinese, kEnglish };

// The language of a first start, from the system's preferred UI languages in
// order of preference (QLocale::uiLanguages()): English when an English entry
// comes before every Chinese one, Chinese otherwise (also for "C" and for lists
// with neither).
Language PreferredLanguage(const QStringList& uiLanguages);

// The code a language is stored under ("zh_CN", "en"), and back; nullopt for
// an unknown code.
QString LanguageCode(Language language);
std::optional<Language> LanguageFromCode(const QString& code);

// Installs the translators of one language in the application and takes them
// out again when it is destroyed.
class LanguageSwitcher : public QObject {
    Q_OBJECT

  public:
    explicit LanguageSwitcher(QObject* parent = nullptr);

    // Puts `language` in force: for English the program's translation, for
    // Chinese Qt's own Chinese texts when they are installed. Every widget has
    // had its LanguageChange event when this returns.
    void apply(Language language);
    Language current() const { return current_; }

  private:
    Language current_ = Language::kChinese;
    QTranslator programTexts_;
    QTranslator qtTexts_;
};

}  // namespace quintara
