// The language table: its shape, the texts languages share, and the choice of column.
#include "Language.h"

#include <QSet>
#include <QTest>

#include <climits>

using namespace kestrune;

// Registers LangKey as a metatype so that a QTest data column can hold it and QFETCH can read it
// back in sharedTexts.
Q_DECLARE_METATYPE(LangKey)

namespace {

// Turns the table's raw UTF-8 entry into a QString, so that the tests can compare it with string
// literals and use QString's search methods.
QString Text(LangKey key, int lang)
{
    return QString::fromUtf8(LanguageText(key, lang));
}

// The tests walk the keys as the integers 1 to kLangKeyCount, and this cast turns each number back
// into a LangKey, so those numbers must be the enum's values.
LangKey KeyNumber(int number)
{
    return static_cast<LangKey>(number);
}

}  // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    // In every language each key has a text, and no other key of that language has the same one;
    // languages may share a text (sharedTexts).
    void everyKeyHasItsOwnTextInEveryLanguage()
    {
        // A fresh set for each language: a text repeated inside one language fails, while the same
        // text in two languages is allowed.
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            QSet<QString> seen;
            for (int number = 1; number <= kLangKeyCount; ++number) {
                const char* raw = LanguageText(KeyNumber(number), lang);
                // A null entry fails here, naming its key and language, before any text is built
                // from it.
                QVERIFY2(raw != nullptr, qPrintable(QStringLiteral("key %1 lang %2").arg(number).arg(lang)));
                const QString text = QString::fromUtf8(raw);
                const QString where = QStringLiteral("key %1 lang %2: \"%3\"").arg(number).arg(lang).arg(text);
                QVERIFY2(!text.isEmpty(), qPrintable(where));
                // fromUtf8 puts U+FFFD in place of bytes that are not valid UTF-8, so this catches
                // an entry stored in some other encoding.
                QVERIFY2(!text.contains(QChar::ReplacementCharacter), qPrintable(where));
                QVERIFY2(!seen.contains(text), qPrintable(where + QStringLiteral(" repeats")));
                seen.insert(text);
            }
        }
    }

    // Which languages share a key's text: exactly these, and no other.
    void sharedTexts_data()
    {
        // Each row gives a key, every language expected to hold the text, and the text itself.
        QTest::addColumn<LangKey>("key");
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<QString>("text");
        // The Cyrillic lose caption must be held by languages 1 to 5 and by no other language,
        // while row "6 in English" gives language 0 its own text for the same key.
        QTest::newRow("6 in every Cyrillic language")
            << LangKey::kMsgLoseCaption << QList<int>{1, 2, 3, 4, 5} << QStringLiteral("Ха-ха-ха!");
        QTest::newRow("6 in English") << LangKey::kMsgLoseCaption << QList<int>{0} << QStringLiteral("Ha-ha-ha!");
        QTest::newRow("2 ru bg") << LangKey::kMsgWarning << QList<int>{1, 5} << QStringLiteral("Предупреждение");
        QTest::newRow("10 ru bg") << LangKey::kLabel1Caption << QList<int>{1, 5} << QStringLiteral("размер");
        QTest::newRow("13 ru bg") << LangKey::kAboutLabel1Caption << QList<int>{1, 5} << QStringLiteral("Версия:");
        QTest::newRow("22 ru bg") << LangKey::kToolButton4Hint << QList<int>{1, 5} << QStringLiteral("Настройки");
        QTest::newRow("11 be uk") << LangKey::kLabel2Caption << QList<int>{2, 3} << QStringLiteral("Language / мова");
        QTest::newRow("13 be uk") << LangKey::kAboutLabel1Caption << QList<int>{2, 3} << QStringLiteral("Версія:");
        QTest::newRow("28 be uk") << LangKey::kStaticText4Caption << QList<int>{2, 3} << QStringLiteral("міна");
        QTest::newRow("11 en ru") << LangKey::kLabel2Caption << QList<int>{0, 1} << QStringLiteral("Language / язык");
        QTest::newRow("28 ru sr bg") << LangKey::kStaticText4Caption << QList<int>{1, 4, 5} << QStringLiteral("мина");
        // A row with a single language means that no other language uses this text for the key.
        QTest::newRow("18 uk") << LangKey::kMsgBadNumber << QList<int>{3} << QStringLiteral("Неправильна кількість!");
        QTest::newRow("19 uk") << LangKey::kPercentLabelCaption << QList<int>{3}
                               << QStringLiteral("Середній відсоток осередків з мінами");
        QTest::newRow("30 en") << LangKey::kToolButton5Hint << QList<int>{0} << QStringLiteral("Save a game");
    }

    // Collects every language whose text for the key equals the expected one, in ascending order.
    // Comparing whole lists fails on a missing or an extra language, and it also needs each row's
    // list to be in ascending order.
    void sharedTexts()
    {
        QFETCH(LangKey, key);
        QFETCH(QList<int>, languages);
        QFETCH(QString, text);
        QList<int> holders;
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            if (Text(key, lang) == text)
                holders << lang;
        }
        QCOMPARE(holders, languages);
    }

    // Checks patterns that every language must keep: the prefix of the language label, the
    // trailing "..." of the lose title, and a fixed suffix on the author caption.
    void formsEveryLanguageFollows()
    {
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const QString label = Text(LangKey::kLabel2Caption, lang);
            QVERIFY2(label.startsWith(QStringLiteral("Language / ")), qPrintable(label));
            const QString defeat = Text(LangKey::kMsgLoseTitle, lang);
            QVERIFY2(defeat.endsWith(QStringLiteral("...")), qPrintable(defeat));
            const QString author = Text(LangKey::kAboutLabel4Caption, lang);
            QVERIFY2(author.endsWith(QStringLiteral(": Orlaine")), qPrintable(author));

            // The verb of the victory title is in capitals.
            const QString win = Text(LangKey::kMsgWinTitle, lang);
            bool shouted = false;
            // For "we WIN!" the words are "we" and "WIN!". The second becomes "WIN", which has
            // three characters and is unchanged by toUpper, so shouted is set. Short words such as
            // "we" never count.
            for (QString word : win.split(u' ')) {
                word.remove(u'!');
                shouted = shouted || (word.size() >= 3 && word == word.toUpper());
            }
            QVERIFY2(shouted, qPrintable(win));
            // The '!' was removed only from the split copies, so the whole title is checked again
            // to confirm it ends with one.
            QVERIFY2(win.endsWith(u'!'), qPrintable(win));
        }
    }

    // Each field of MessagesFor(lang) must hold the same text as its key in the table. The fields
    // are compared as text, not as pointers.
    void messagesComeFromTheirKeys()
    {
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const Messages m = MessagesFor(lang);
            const std::pair<const char*, LangKey> pairs[] = {
                {m.MsgNotInGame, LangKey::kMsgNotInGame},
                {m.MsgWarning, LangKey::kMsgWarning},
                {m.MsgAlreadyInGame, LangKey::kMsgAlreadyInGame},
                {m.MsgWinCaption, LangKey::kMsgWinCaption},
                {m.MsgWinTitle, LangKey::kMsgWinTitle},
                {m.MsgLoseCaption, LangKey::kMsgLoseCaption},
                {m.MsgLoseTitle, LangKey::kMsgLoseTitle},
                {m.MsgBadNumber, LangKey::kMsgBadNumber},
            };
            for (const auto& [message, key] : pairs)
                QCOMPARE(QString::fromUtf8(message), Text(key, lang));
        }
    }

    // Indices that no language uses, including both extremes of int, must behave like language 0.
    void otherIndicesGiveEnglish_data()
    {
        QTest::addColumn<int>("lang");
        QTest::newRow("-1") << -1;
        QTest::newRow("6") << 6;
        QTest::newRow("9") << 9;
        QTest::newRow("largest") << INT_MAX;
        QTest::newRow("smallest") << INT_MIN;
    }

    void otherIndicesGiveEnglish()
    {
        QFETCH(int, lang);
        // Every key must fall back to column 0, not only the keys that differ between languages.
        for (int number = 1; number <= kLangKeyCount; ++number)
            QCOMPARE(Text(KeyNumber(number), lang), Text(KeyNumber(number), 0));
        // MessagesFor must follow the same fallback, checked here through the English lose
        // caption.
        QCOMPARE(QString::fromUtf8(MessagesFor(lang).MsgLoseCaption), QStringLiteral("Ha-ha-ha!"));
    }
};

// Builds the test runner without an application object, since only strings and sets are used.
QTEST_APPLESS_MAIN(TestLanguage)
#include "tst_language.moc"
