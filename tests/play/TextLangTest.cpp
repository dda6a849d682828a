/*
 * Checks the way from a language code to the words on the screen. A device language, settable or
 * read from the environment, gives Language an id; TextLang uses that id to pick one piece of a
 * text whose pieces are parted by '|'. The later tests put TextLang objects on a headless stage,
 * where the translation happens in a frame step and only once the element is shown. The language
 * has to be connected before that step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/DeviceLanguage.h"
#include "platform/FixedLanguage.h"
#include "play/Language.h"
#include "play/TextLang.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

Text MakeText(const char* value) {
    Text t;
    t.text = value;
    return t;
}

// A settable device language and the language that reads it.
class LanguageTest : public ::testing::Test {
protected:
    // Declared before the language, which keeps its address; members are built in this order and
    // destroyed in reverse.
    FixedLanguage device{"en"};
    Language language{&device};
};

TEST_F(LanguageTest, IdAndDecimalMarkFollowTheDeviceLanguage) {
    struct Case {
        const char* code;
        int32_t id;
        const char* decimal;
    };
    // Only the whole part before '-' or '_' counts: "pt_PT" is Portuguese, but "ptx" and "e" match
    // nothing and fall back to English with its decimal point.
    const Case cases[] = {
        {"pt", 1, ","},    {"pt-BR", 1, ","}, {"pt_PT", 1, ","}, {"es", 2, ","},
        {"es-AR", 2, ","}, {"en", 0, "."},    {"fr", 0, "."},    {"de", 0, "."},
        {"", 0, "."},      {"ptx", 0, "."},   {"e", 0, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The same Language object serves every row, so it must ask the device again on each call
        // and not keep the first answer.
        device.Set(c.code);
        EXPECT_EQ(language.GetLanguageId(), c.id);
        EXPECT_EQ(language.GetDecimalChar(), c.decimal);
    }
    // Without a device language every text shows in English.
    EXPECT_EQ(Language().GetLanguageId(), Language::kEnglish);
}

// The environment's languages are read in order; the first the game has wins.
TEST(EnvironmentLanguageTest, ListsAreReadInOrderAndUnknownLanguagesPassedOver) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        int32_t id;
    };
    // A non-empty LANGUAGE decides alone, and LC_ALL goes before LANG. In the first row "fr" is
    // passed over and "pt_BR" taken; in the third LC_ALL gives Spanish although LANG says
    // Portuguese.
    const Case cases[] = {
        {"fr:pt_BR:en", "", "", Language::kPortuguese},
        {"fr:de", "", "es_ES.UTF-8", Language::kEnglish},  // LANGUAGE set: the others wait
        {"", "es_AR.UTF-8", "pt_BR", Language::kSpanish},
        {"", "", "C", Language::kEnglish},
        {"", "", "pt_PT.UTF-8", Language::kPortuguese},
        {"", "", "", Language::kEnglish},
        {"en:pt", "", "", Language::kEnglish},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Copied into strings, because a later setenv may invalidate the pointer that getenv returned.
    // The order matches names, which the restoring loop relies on.
    std::vector<std::string> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.emplace_back(value != nullptr ? value : "");
    }
    EnvironmentLanguage environment;
    const Language language(&environment);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.lcAll + "/" + c.lang);
        setenv("LANGUAGE", c.language, 1);
        setenv("LC_ALL", c.lcAll, 1);
        // Cleared so that a value from the machine running the tests cannot decide a row.
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(language.GetLanguageId(), c.id);
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        setenv(names[i], saved[i].c_str(), 1);
    }
}

TEST(TextLangTranslateTest, PicksThePieceOrFallsBack) {
    struct Case {
        const char* text;
        int32_t id;
        const char* expected;
    };
    // An id outside the pieces falls back to the first one: id 2 of "YES|SIM" gives "YES". An
    // empty piece that does exist is a valid answer, so "A||C" with id 1 gives "". Only when the
    // fallback piece is itself empty does the whole text come back, as for "|SIM" with id 2.
    const Case cases[] = {
        {"PLAY|JOGAR|JUGAR", 0, "PLAY"},
        {"PLAY|JOGAR|JUGAR", 1, "JOGAR"},
        {"PLAY|JOGAR|JUGAR", 2, "JUGAR"},
        {"PLAY|JOGAR|JUGAR", 3, "PLAY"},
        {"PLAY|JOGAR|JUGAR", 7, "PLAY"},
        {"PLAY|JOGAR|JUGAR", -1, "PLAY"},
        {"OPEN\nCARDS|ABRIR\nCARTELAS|ABRIR\nCARTON", 0, "OPEN\nCARDS"},
        {"OPEN\nCARDS|ABRIR\nCARTELAS|ABRIR\nCARTON", 1, "ABRIR\nCARTELAS"},
        {"OPEN\nCARDS|ABRIR\nCARTELAS|ABRIR\nCARTON", 2, "ABRIR\nCARTON"},
        {"AUTO", 0, "AUTO"},
        {"AUTO", 2, "AUTO"},
        {"AUTO", -3, "AUTO"},
        {"", 1, ""},
        {"YES|SIM", 1, "SIM"},
        {"YES|SIM", 2, "YES"},
        {"A||C", 1, ""},
        {"A|B|", 2, ""},
        {"|SIM|SI", 0, ""},
        {"|SIM|SI", 2, "SI"},
        {"|SIM", 2, "|SIM"},
        {"|SIM|SI", -1, "|SIM|SI"},
        {" PLAY | JOGAR ", 1, " JOGAR "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" id " << c.id);
        const std::string text = c.text;
        EXPECT_EQ(TextLang::TranslateText(text, c.id), c.expected);
        // The source text must come through the call unchanged.
        EXPECT_EQ(text, c.text);
    }
}

TEST(TextLangTranslateTest, ElementTextIsReplacedInPlace) {
    Element label;
    label.text = MakeText("CREDIT|CRÉDITO|CRÉDITO");
    TextLang::TranslateText(label, 1);
    EXPECT_EQ(label.text->text, "CRÉDITO");

    Element picture;  // no text part: left alone
    TextLang::TranslateText(picture, 1);
    EXPECT_FALSE(picture.text.has_value());
}

class TextLangTest : public LanguageTest {
protected:
    Element& Label(const char* value) {
        Element& e = runtime.Root().AddChild("label");
        e.text = MakeText(value);
        return e;
    }
    /// Every self-translating text on the stage reads the test's device language.
    void Connect() { TextLang::UseLanguage(runtime.Root(), language); }

    // Destroyed before the device and the language, which belong to the base class, so no object
    // on the stage outlives the language it was given.
    HeadlessRuntime runtime;
};

TEST_F(TextLangTest, TranslatesOnCreationAndASecondRefreshChangesNothing) {
    device.Set("es");
    Element& label = Label("PLAY|JOGAR|JUGAR");
    TextLang& lang = label.AddObject<TextLang>();
    Connect();
    // Neither adding the object nor connecting the language translates; the first step does.
    EXPECT_EQ(label.text->text, "PLAY|JOGAR|JUGAR");
    runtime.Step();
    EXPECT_EQ(label.text->text, "JUGAR");
    EXPECT_EQ(lang.text, &label);

    device.Set("pt");  // the element holds one piece now
    // "JUGAR" has no separator left, so it is the first piece for any id and Portuguese can no
    // longer be reached.
    lang.Refresh();
    EXPECT_EQ(label.text->text, "JUGAR");
}

TEST_F(TextLangTest, HiddenTextTranslatesWhenFirstShown) {
    device.Set("pt");
    Element& panel = runtime.Root().AddChild("panel");
    panel.Hide();
    Element& label = panel.AddChild("label");
    label.text = MakeText("BACK|VOLTAR|VOLVER");
    label.AddObject<TextLang>();
    Connect();
    // The label itself is not hidden, only its parent, and that is enough to hold the translation
    // back over several frames.
    runtime.Step(3);
    EXPECT_EQ(label.text->text, "BACK|VOLTAR|VOLVER");
    panel.Show();
    runtime.Step();
    EXPECT_EQ(label.text->text, "VOLTAR");
}

TEST_F(TextLangTest, ObjectWithoutTextIsLeftAlone) {
    device.Set("pt");
    Element& box = runtime.Root().AddChild("box");
    TextLang& lang = box.AddObject<TextLang>();
    Connect();
    runtime.Step();
    // The pointer stays null when the element has no text part, and the step must cope with that.
    EXPECT_EQ(lang.text, nullptr);
    EXPECT_FALSE(box.text.has_value());
}

}  // namespace
}  // namespace bingo
