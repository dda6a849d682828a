/*
 * Describes the shown screen as JSON and presses buttons by the ids that JSON hands out.
 * AccessJson walks the visible records once, in order: a reachable button takes the texts beneath
 * it into its name, and loose texts are gathered into readings by group. Listing and pressing
 * share one hit test, so a button that has been covered since it was listed is refused. Nothing is
 * kept between calls; the caller says which news it already has.
 */
#include "app/game/AccessLayer.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/game/GameScene.h"
#include "play/LanguagePieces.h"
#include "play/TextLang.h"
#include "runtime/ElementRecords.h"
#include "runtime/Stage.h"
#include "shell/Announcer.h"

namespace bingo {

namespace {

// Indexed directly by the language id, which must be 0 to 2. The bar-separated texts below keep
// the same order.
constexpr std::array<const char*, 3> kLanguageCodes{"en", "pt", "es"};

struct NamedButton {
    std::string_view name;
    std::string_view words;
};

// Buttons whose faces carry a sign rather than words.
constexpr std::array<NamedButton, 6> kButtonWords{{
    {"btVolumeDown", "VOLUME DOWN|BAIXAR VOLUME|BAJAR VOLUMEN"},
    {"btVolumeUp", "VOLUME UP|AUMENTAR VOLUME|SUBIR VOLUMEN"},
    {"btExtraDown", "FEWER EXTRA BALLS|MENOS BOLAS EXTRAS|MENOS BOLAS EXTRA"},
    {"btExtraUp", "MORE EXTRA BALLS|MAIS BOLAS EXTRAS|MÁS BOLAS EXTRA"},
    {"btDown", "LESS|MENOS|MENOS"},
    {"btUp", "MORE|MAIS|MÁS"},
}};

constexpr std::string_view kCard = "CARD %n|CARTELA %n|CARTÓN %n";
constexpr std::string_view kSpeedOf = "%s: %n OF 20|%s: %n DE 20|%s: %n DE 20";

// What is read elsewhere or says nothing alone: the card cells, the balls, the pattern panel's
// cells and values, the price badge (its words stand beside it), the menu's decorative balls,
// the caption line (the news says it).
constexpr std::array<std::string_view, 7> kUnread{
    "/numbers/",          "/ballHolder/", "/goodsHolder/", "/valuesHolder/",
    "/bigDisplay/extra/", "/balls/",      "/captionLine/",
};

// The slashes around each part make it match whole names, and only for elements below the one
// named: "a/balls/x" is unread, "a/balls" is not.
bool Unread(const std::string& path) {
    for (const std::string_view part : kUnread) {
        if (path.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Strictly below: a path is not under itself. The slash test keeps "card#10" from counting as a
// child of "card#1".
bool Under(const std::string& path, const std::string& parent) {
    return path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0 &&
           path[parent.size()] == '/';
}

std::string Spaced(std::string text) {
    for (char& c : text) {
        c = c == '\n' ? ' ' : c;
    }
    return text;
}

/// The group a text belongs to: two levels under its screen's root ("screens/playScreen/
/// displayHolder/credit"), so a counter and its label, or a card's bet and win, read as one.
std::string GroupOf(const std::string& path) {
    // The search starts at index 1 and cuts before the fourth slash found, so ".../credit/label"
    // and ".../credit/value" share a group. A path with fewer slashes is a group of its own.
    std::size_t at = 0;
    for (int32_t level = 0; level < 4 && at != std::string::npos; ++level) {
        at = path.find('/', at + 1);
    }
    return at == std::string::npos ? path : path.substr(0, at);
}

struct Reading {
    std::string group;
    std::vector<std::string> words;  // labels first
};

// Takes the pixel back into the element's own space, where its box is centred on the origin, so
// rotation and scale need no special case. A transform without an inverse, such as a scale of
// zero, holds no pixel.
bool Holds(const Affine2D& toPixels, Vec2 size, Vec2 pixel) {
    Affine2D back;
    if (!toPixels.Invert(back)) {
        return false;
    }
    const Vec2 local = back.Apply(pixel);
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

/// The top-most shown element under the pixel that takes or stops a pointer: any button,
/// pressable or not, or an element that blocks the pointer (an advert).
void TargetAt(Stage& stage, Element& e, Vec2 pixel, Element*& top) {
    // A hidden element takes its whole subtree out of the search.
    if (!e.IsShown()) {
        return;
    }
    if ((e.button || e.blocksPointer) && Holds(stage.ToPixels(e), e.size, pixel)) {
        // Each later hit replaces the earlier one, so children win over their parent and later
        // siblings over earlier ones. The walk goes on even where the parent itself misses the
        // pixel, as a child may reach outside its box.
        top = &e;
    }
    for (int32_t i = 0; i < e.ChildCount(); ++i) {
        TargetAt(stage, *e.Child(i), pixel, top);
    }
}

/// A press at the button's centre would reach it: nothing covers it.
bool Reachable(Stage& stage, Element& button) {
    // Only the centre counts: a button covered just at its edge is still reachable, while one with
    // another target over its middle is not.
    Element* top = nullptr;
    TargetAt(stage, stage.Root(), stage.PixelPosition(button), top);
    return top == &button;
}

}  // namespace

std::string AccessJson(GameScene& scene, Stage& stage, uint32_t since) {
    const int32_t language = Language(&scene.Languages()).GetLanguageId();
    const std::vector<ElementRecord> records = VisibleElements(stage);
    nlohmann::json buttons = nlohmann::json::array();
    std::vector<Reading> readings;
    std::string lastRule;
    const Element* speed = scene.play.buttons[static_cast<std::size_t>(IndexOf(PlayButton::Speed))];
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ElementRecord& r = records[i];
        // Remembers the latest rule text in record order, which names the btDown and btUp that
        // come after it; before any rule they are plain LESS and MORE.
        if (r.name == "rule" && !r.text.empty()) {
            lastRule = Spaced(r.text);
        }
        if (r.button) {
            Element* element = ElementAtPath(stage, r.path);
            if (element == nullptr || !Reachable(stage, *element)) {
                continue;
            }
            std::vector<std::string> words;
            // Relies on the records listing an element's descendants directly after it, so the
            // first path outside the button ends the search.
            for (std::size_t k = i + 1; k < records.size() && Under(records[k].path, r.path); ++k) {
                if (!records[k].text.empty()) {
                    words.push_back(Spaced(records[k].text));
                }
            }
            std::string name;
            for (const std::string& w : words) {
                name += (name.empty() ? "" : ", ") + w;
            }
            for (const NamedButton& named : kButtonWords) {
                if (named.name == r.name) {
                    name = TextLang::TranslateText(named.words, language);
                    if ((r.name == "btDown" || r.name == "btUp") && !lastRule.empty()) {
                        name += ": " + lastRule;
                    }
                }
            }
            // The button's first text fills %s and the current speed fills %n before the language
            // is picked: a caption "SPEED" at 7 gives "SPEED: 7 OF 20" in English.
            if (element == speed && !words.empty()) {
                name =
                    TextLang::TranslateText(FillPieces(FillPieces(kSpeedOf, "%s", words[0]), "%n",
                                                       std::to_string(scene.Game().speedValue)),
                                            language);
            }
            buttons.push_back({{"id", r.path},
                               {"name", name},
                               {"disabled", r.looksDisabled},
                               {"x", r.x},
                               {"y", r.y},
                               {"w", r.width},
                               {"h", r.height}});
            continue;
        }
        if (r.text.empty() || Unread(r.path)) {
            continue;
        }
        bool inButton = false;
        // Looks back from record i - 1 to 0 for a button above this text. Covered buttons count
        // too, so their words don't turn up as loose texts although the button itself was left
        // out.
        for (std::size_t k = i; k-- > 0 && !inButton;) {
            inButton = records[k].button && Under(r.path, records[k].path);
        }
        if (inButton) {
            continue;
        }
        const std::string group = GroupOf(r.path);
        // Only the last reading is compared, so a group interrupted by another one starts a second
        // reading, and the texts stay in record order.
        if (readings.empty() || readings.back().group != group) {
            readings.push_back({group, {}});
        }
        std::vector<std::string>& words = readings.back().words;
        // A counter's label reads before its value.
        words.insert(r.name == "label" ? words.begin() : words.end(), Spaced(r.text));
    }
    nlohmann::json texts = nlohmann::json::array();
    for (const Reading& reading : readings) {
        std::string text;
        for (const std::string& w : reading.words) {
            text += (text.empty() ? "" : " ") + w;
        }
        const std::size_t card = reading.group.rfind("/card#");
        if (card != std::string::npos) {
            // Skips the six characters of "/card#" and reads the digits after them. The index
            // counts from 0 and the player's cards from 1, so "card#0" is read as CARD 1.
            const int32_t k = std::atoi(reading.group.c_str() + card + 6);
            text =
                TextLang::TranslateText(FillPieces(kCard, "%n", std::to_string(k + 1)), language) +
                ": " + text;
        }
        texts.push_back(text);
    }
    nlohmann::json news = nlohmann::json::array();
    const Announcer* announcer = scene.announcer;
    for (const Announcer::News& n :
         announcer != nullptr ? announcer->Since(since) : std::vector<Announcer::News>{}) {
        news.push_back({{"n", n.number}, {"text", n.text}});
    }
    const nlohmann::json all = {
        {"screen", std::string(scene.ShownScreen())},
        {"title", Announcer::ScreenName(scene.ShownScreen(), language)},
        {"language", kLanguageCodes[static_cast<std::size_t>(language)]},
        {"buttons", buttons},
        {"texts", texts},
        {"news", news},
        {"newest", announcer != nullptr ? announcer->Newest() : 0u},
    };
    // Compact, on one line. The replace handler puts U+FFFD in place of invalid UTF-8, where the
    // default would throw.
    return all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PressAccessible(Stage& stage, std::string_view id) {
    // The screen may have changed since the id was handed out, so everything is checked anew.
    // Click comes last in the chain, so no press happens unless all the tests before it pass.
    Element* button = ElementAtPath(stage, id);
    return button != nullptr && button->button && button->IsShownInTree() &&
           Reachable(stage, *button) && stage.Click(*button);
}

}  // namespace bingo
