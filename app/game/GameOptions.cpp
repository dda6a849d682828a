/*
 * Turns the command line into a GameParse that says either to run with these options or to stop
 * with a text and an exit code. ParseGameArguments registers the options with CLI11, some bound
 * straight to fields of the result and some to local strings, then checks those strings by hand so
 * that the refusals are worded here. Settings are layered in a fixed order: the settings file, the
 * --set overrides, then --no-ads and --preferences, so a later step wins. The first problem found
 * ends the reading through Refuse, and run turns true at the very end. The footer of the help text
 * shows the defaults, not what this run chose.
 */
#include "app/game/GameOptions.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>

#include "app/game/GameMain.h"
#include "app/version/ProgramVersion.h"
#include "platform/FloatText.h"
#include "platform/SafeFile.h"
#include "platform/TextNumbers.h"
#include "runtime/sdl/FontFiles.h"

namespace bingo {

namespace {

// The exit code that GameMain promises for bad arguments; Refuse is where it is set.
constexpr int kUsageError = 2;
// 1 << 20 is 1048576 bytes, the limit handed to the file reader for a script given as @FILE. A
// script written on the command line itself does not pass through it.
constexpr std::size_t kScriptBytesMax = std::size_t{1} << 20;

/// "WIDTHxHEIGHT" (an upper-case X too) into the options; false when it is not one.
bool ParseSize(const std::string& text, GameOptions& options) {
    // The first cross splits the text: in "1280x720" it is at index 4, which gives "1280" and
    // "720". A cross at the very end is fine for substr, since cross + 1 is then the length and
    // the second part is empty.
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) {
        return false;
    }
    const std::string_view view(text);
    const auto width =
        ParseWhole<int32_t>(view.substr(0, cross), GameOptions::sizeMin, GameOptions::sizeMax);
    const auto height =
        ParseWhole<int32_t>(view.substr(cross + 1), GameOptions::sizeMin, GameOptions::sizeMax);
    // Both numbers are checked before either is stored, so a refused size leaves the options as
    // they were.
    if (!width || !height) {
        return false;
    }
    options.width = *width;
    options.height = *height;
    return true;
}

/// The script itself, or the content of the file that "@FILE" names.
std::optional<std::string> ScriptText(const std::string& argument, std::string* error) {
    // Without the leading '@' the argument is the script, even an empty one; judging its content
    // is left to ParsePressScript.
    if (!argument.starts_with('@')) {
        return argument;
    }
    const std::string path = argument.substr(1);
    const FileRead file = ReadRegularFile(path, kScriptBytesMax);
    // On failure the caller gets no value and the reason in *error, so error must not be null. A
    // missing file has fixed words, while another failure adds the reader's own text after "it ".
    if (file.status != FileRead::Status::READ) {
        *error = "cannot read the press script \"" + path + "\"" +
                 (file.status == FileRead::Status::MISSING ? ": it does not exist"
                                                           : ": it " + file.error);
        return std::nullopt;
    }
    return file.text;
}

/// What a play button does, in the words of the help text.
std::string_view KeyUse(PlayButton button) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a PlayButton is added. The views refer to string literals and stay valid after the
    // return.
    switch (button) {
        case PlayButton::Bet:
            return "bet";
        case PlayButton::Cards:
            return "open cards";
        case PlayButton::CardNumbers:
            return "card numbers";
        case PlayButton::Extra:
            return "turbo or extra ball";
        case PlayButton::Play:
            return "play";
        case PlayButton::Speed:
            return "speed";
        case PlayButton::Auto:
            return "automatic play";
    }
    return "";
}

/// The files and settings keys, under the options.
std::string SettingsFooter(const GameDefaults& defaults) {
    // The footer is put together before the arguments are parsed, so the paths in it are the
    // default ones even when --preferences or --settings is given too.
    std::string text = "Files:\n  preferences  " + defaults.preferences + "\n  settings     " +
                       defaults.settings + "\n";
    if (!defaults.oldSettings.empty()) {
        text += "               (while it is missing: " + defaults.oldSettings + ")\n";
    }
    text += "  recall       " + RecallPath(defaults.preferences) +
            " (the last hands, beside the preference file in use)\n";
    if (!defaults.window.empty()) {
        text += "  window       " + defaults.window + "\n";
    }
    // A KeyBindings with nothing applied to it: the help lists the built-in keys, not those that
    // the settings file or --set would give.
    const KeyBindings keys;
    text += "\nKeys: ";
    for (const PlayButton button :
         {PlayButton::Play, PlayButton::Extra, PlayButton::Bet, PlayButton::Cards,
          PlayButton::CardNumbers, PlayButton::Speed, PlayButton::Auto}) {
        std::string names = keys.Names(button);
        // Turns a list of two names into a phrase, "A, B" into "A or B". One replacement is enough
        // because a button has one or two keys; a single name has no comma and stays as it is.
        if (const std::size_t comma = names.find(", "); comma != std::string::npos) {
            names.replace(comma, 2, " or ");
        }
        text += names + " " + std::string(KeyUse(button)) + ", ";
    }
    text +=
        "H help, M sound off or on (every screen), Escape back; arrows, Tab and Enter move "
        "over and press the buttons of every screen. The settings key.NAME give the play "
        "screen's buttons other keys.\n";
    text += "\nSettings (KEY=value lines; '#' starts a comment line):\n";
    const auto row = [&text](std::string name, std::string_view meaning) {
        // Padding with resize lines up the meanings: a name of 8 characters gets 12 spaces. The
        // same call would cut a name longer than 20, so a longer setting name needs a wider
        // column. The name is taken by value because it is changed here.
        name.resize(20, ' ');
        text += "  " + name + std::string(meaning) + "\n";
    };
    for (const GameSettingKey& key : kGameSettingKeys) {
        row(std::string(key.name), key.meaning);
    }
    // The key settings are rows made from the button table, so a button added to kPlayButtons
    // appears here by itself, with its use taken from KeyUse.
    for (const PlayButtonInfo& button : kPlayButtons) {
        row(std::string(kKeySettingPrefix) + std::string(button.name),
            "keys of " + std::string(KeyUse(button.button)) + ", one or two (default " +
                keys.Names(button.button) + "); empty: none");
    }
    text += "\nMore: man videobingo, and docs/playing.md in the source.\n";
    return text;
}

// The error_code overload does not throw for a file system error: a path that cannot be examined
// counts as not there. An empty path, meaning that no such place is known, is false too.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// Leaves run at its default of false, so the caller stops. The options in the result are fresh
// defaults, not the ones read so far, and are not meant to be used.
GameParse Refuse(const std::string& message) {
    GameParse parse;
    parse.exitCode = kUsageError;
    parse.text = "videobingo: " + message + "\nRun videobingo --help for the options.";
    return parse;
}

}  // namespace

GameParse ParseGameArguments(int argc, const char* const* argv, const GameDefaults& defaults) {
    CLI::App app("The video bingo machine.", "videobingo");
    GameParse parse;
    // A reference into the result: CLI11 writes the bound fields directly into what is returned.
    // The result and the local strings bound below must therefore outlive app.parse.
    GameOptions& options = parse.options;
    // Set before --assets is bound to the same field, so the default stays when the option is not
    // given.
    options.assets = defaults.assets;
    const std::string& defaultAssets = defaults.assets;
    // This and the other values that need a range are bound as text and converted after the parse,
    // so that a refusal can quote exactly what was typed.
    std::string frames;
    std::string window;

    app.add_flag("--headless", options.headless,
                 "No window: draw on a software canvas (needs no display)");
    CLI::Option* framesOption =
        app.add_option("--frames", frames,
                       "With --headless: run N frames of 1/60 s, then end (default 120)")
            ->type_name("N");
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the last frame (in a window: when the program ends)")
        ->type_name("FILE");
    // The pointer is kept for its count(), which tells an option that was given from one left at
    // its default; the bound value alone cannot show that.
    CLI::Option* fullScreenOption =
        app.add_flag("--fullscreen", options.fullScreen,
                     "Start in full screen (default: as the last run left it)");
    CLI::Option* windowOption =
        app.add_option("--window", window,
                       "Window size WIDTHxHEIGHT (default: as the last run left it, at first "
                       "1280x720)")
            ->type_name("WxH");
    CLI::Option* assetsOption =
        app.add_option(
               "--assets", options.assets,
               "Folder with the sprites/ and sounds/ folders (default " +
                   (defaultAssets.empty() ? std::string("beside the program") : defaultAssets) +
                   ")")
            ->type_name("DIR");
    app.add_option("--fonts", options.fonts,
                   "Folder with DejaVuSans.ttf (default: " + DefaultFontPlace() + ")")
        ->type_name("DIR");
    std::string pixelRatio;
    CLI::Option* pixelRatioOption =
        app.add_option("--pixel-ratio", pixelRatio,
                       "Screen pixels per CSS pixel to lay the screens out for, from 0.5 to 8 "
                       "(default: the display's, 1 with --headless): the layout follows the "
                       "window's size in CSS pixels")
            ->type_name("R");
    app.add_option("--layout-dump", options.layoutDump,
                   "Write every element the last frame shows as a JSON list (its name, its box in "
                   "CSS pixels, its text and font size, whether it takes a press)")
        ->type_name("FILE");
    bool noSound = false;
    app.add_flag("--no-sound", noSound, "Play no sound");
    std::string renderer;
    CLI::Option* rendererOption =
        app.add_option("--renderer", renderer,
                       "What the window draws with: software, accelerated, or auto (default: "
                       "accelerated on a real GPU, software where the accelerated renderer "
                       "rasterises on the CPU)")
            ->type_name("KIND");
    app.add_flag("--simulator", options.simulator,
                 "Show the simulator panel: the play button then runs the payout simulation");
    app.add_flag("--log-frames", options.logFrames,
                 "In a window: write a debug-log line every second with the frames run and "
                 "drawn in it and the CPU time they took (for measuring)");
    std::string press;
    CLI::Option* pressOption =
        app.add_option(
               "--press", press,
               "Scripted steps FRAME:COMMAND,...: the buttons (play, extra, bet, cards, "
               "numbers, speed, auto, play.menu, play.help, menu.play, menu.help, "
               "menu.credit, menu.games, menu.social, help.up, help.down, help.back, "
               "credit.free, credit.video, credit.buy1 to credit.buy5, credit.back, "
               "back, advert.close, play.credits, play.sound, menu.sound, menu.volume.down, "
               "menu.volume.up, menu.english, menu.portuguese, menu.spanish, "
               "menu.figures, menu.recall, menu.auto, help.auto, figures.reset, "
               "figures.yes, figures.no, figures.back, recall.older, recall.newer, "
               "recall.back, auto.hands.down, auto.hands.up, auto.win.down, auto.win.up, "
               "auto.credit.down, auto.credit.up, auto.jackpot.down, auto.jackpot.up, "
               "auto.price.down, auto.price.up, auto.back, play.prizes, page.next, page.previous, "
               "menu.calm, menu.captions), "
               "key:NAME (space, enter, "
               "escape, back, left, right, up, down, tab, minus, plus, a to z) and quit; "
               "or @FILE holding them")
            ->type_name("SCRIPT");
    std::string seed;
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "Seed of the game's random numbers (default: entropy)")
            ->type_name("S");
    std::string preferences;
    CLI::Option* preferencesOption =
        app.add_option("--preferences", preferences,
                       "Preference file holding the balance and jackpot (default " +
                           defaults.preferences + "); the same as --set preferences=FILE")
            ->type_name("FILE");
    CLI::Option* settingsOption =
        app.add_option("--settings", options.settingsFile,
                       "Settings file of KEY=value lines (default " + defaults.settings +
                           "; a missing default file gives the built-in settings)")
            ->type_name("FILE");
    std::vector<std::string> sets;
    // With expected(1) a --set takes a single value and cannot swallow the argument after it,
    // while TakeAll gathers repeated ones in the order given. For "--set a=1 --set a=2" both are
    // applied and the second stands.
    app.add_option("--set", sets, "Override one setting of the settings file (repeatable)")
        ->type_name("KEY=VALUE")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // The one value here that CLI11 checks itself: another code fails inside app.parse and reaches
    // Refuse as a ParseError.
    app.add_option("--language", options.language,
                   "Language of this run: en, pt or es; before the language picked on the menu, "
                   "then the language setting, then the system's (LANGUAGE, LC_ALL, "
                   "LC_MESSAGES, LANG)")
        ->type_name("LANG")
        ->check(CLI::IsMember({"en", "pt", "es"}));
    bool noAds = false;
    app.add_flag("--no-ads", noAds,
                 "Every advert load fails, as without a network; the same as --set noAds=true");
    app.set_version_flag("--version", VersionLine("videobingo"), "Print the version and stop");
    app.footer(SettingsFooter(defaults));

    // CLI11 reports help and version by throwing, and both types derive from ParseError. Their
    // handlers must stay in front of the general one, or --help would end as a usage error. They
    // return with run false and exitCode 0, which sends the text to standard output.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parse.text = app.help();
        return parse;
    } catch (const CLI::CallForVersion& version) {
        parse.text = version.what();
        return parse;
    } catch (const CLI::ParseError& error) {
        return Refuse(error.what());
    }
    options.sound = !noSound;
    options.sizeGiven = windowOption->count() > 0;
    options.fullScreenGiven = fullScreenOption->count() > 0;

    // Asking for the count rather than for an empty string means that an empty value, as in
    // --frames "", is still refused instead of passing as not given.
    if (framesOption->count() > 0) {
        if (!options.headless) {
            return Refuse("--frames needs --headless (a window runs until it is closed)");
        }
        const auto value = ParseWhole<int32_t>(frames, 1, GameOptions::framesMax);
        if (!value) {
            return Refuse("--frames must be a whole number from 1 to " +
                          std::to_string(GameOptions::framesMax) + ", not \"" + frames + "\"");
        }
        options.frames = *value;
    }
    if (windowOption->count() > 0 && !ParseSize(window, options)) {
        return Refuse("--window must be WIDTHxHEIGHT, each from " +
                      std::to_string(GameOptions::sizeMin) + " to " +
                      std::to_string(GameOptions::sizeMax) + " (like 1280x720), not \"" + window +
                      "\"");
    }
    if (pixelRatioOption->count() > 0) {
        // The range tests are written as negations so that a NaN is refused: both comparisons are
        // false for it, and the negations make them true. With "< min" and "> max" it would pass.
        const std::optional<double> ratio = ParseDouble(pixelRatio);
        if (!ratio || !(*ratio >= GameOptions::pixelRatioMin) ||
            !(*ratio <= GameOptions::pixelRatioMax)) {
            return Refuse("--pixel-ratio must be a number from 0.5 to 8, not \"" + pixelRatio +
                          "\"");
        }
        options.pixelRatio = static_cast<float>(*ratio);
    }
    if (rendererOption->count() > 0) {
        const std::optional<RendererKind> kind = RendererChoice::Parse(renderer);
        if (!kind) {
            return Refuse("--renderer must be software, accelerated or auto, not \"" + renderer +
                          "\"");
        }
        options.renderer = *kind;
    }
    if (seedOption->count() > 0) {
        // The optional itself is the option's field, so no seed given and a failed parse look the
        // same in it. It is therefore tested at once, while the option is known to be given. The
        // limit in the message is the largest uint64_t.
        options.seed = ParseWhole<uint64_t>(seed);
        if (!options.seed) {
            return Refuse("--seed must be a whole number from 0 to 18446744073709551615, not \"" +
                          seed + "\"");
        }
    }
    if (pressOption->count() > 0) {
        // One error text serves both stages. When the script cannot be read, steps stays empty
        // with the reader's reason in error, and the same refusal below reports it.
        std::string error;
        const std::optional<std::string> script = ScriptText(press, &error);
        std::optional<std::vector<PressStep>> steps;
        if (script) {
            steps = ParsePressScript(*script, GameOptions::framesMax, &error);
        }
        if (!steps) {
            return Refuse("--press: " + error);
        }
        options.presses = std::move(*steps);
    }
    if (preferencesOption->count() > 0 && preferences.empty()) {
        return Refuse("--preferences needs a file");
    }
    // A file named by the player and a default one are told apart for LoadGameSettings too,
    // because a missing default file is allowed and gives the built-in settings.
    const bool namedSettings = settingsOption->count() > 0;
    if (namedSettings && options.settingsFile.empty()) {
        return Refuse("--settings needs a file");
    }
    if (!namedSettings) {
        // The old place is used just when the new file is missing and the old one exists. With
        // neither there, the path stays the new default, which is also the one kept in
        // options.settingsFile.
        const bool old = !Exists(defaults.settings) && Exists(defaults.oldSettings);
        options.settingsFile = old ? defaults.oldSettings : defaults.settings;
    }
    std::string error;
    // The file is loaded before the --set loop, so the overrides are written over its values.
    if (!LoadGameSettings(options.settingsFile, namedSettings, options.settings, &error)) {
        return Refuse(error);
    }
    for (const std::string& set : sets) {
        // The first '=' splits, so a value may hold more of them: "preferences=a=b" gives the key
        // "preferences" and the value "a=b". An empty value, as in "KEY=", is passed on as well.
        const std::size_t equals = set.find('=');
        if (equals == std::string::npos) {
            return Refuse("--set must be KEY=VALUE, not \"" + set + "\"");
        }
        if (!ApplyGameSetting(options.settings, set.substr(0, equals), set.substr(equals + 1),
                              &error)) {
            return Refuse("--set: " + error);
        }
    }
    // Runs once after the last --set, so it judges the combined values and not a state between two
    // overrides.
    if (!CheckGameSettings(options.settings, &error)) {
        return Refuse("--set: " + error);
    }
    // The flag can turn noAds on but not off: without it, a noAds from the file or from --set
    // stands.
    if (noAds) {
        options.settings.noAds = true;
    }
    // Comes after the overrides, so --preferences wins over --set preferences=FILE when both are
    // given. The default path fills in last, when nothing has named a file.
    if (preferencesOption->count() > 0) {
        options.settings.preferences = preferences;
    }
    if (options.settings.preferences.empty()) {
        options.settings.preferences = defaults.preferences;
    }
    // An empty folder is refused when it was typed, but accepted as the default, where it means
    // that none was found.
    if (assetsOption->count() > 0 && options.assets.empty()) {
        return Refuse("--assets needs a folder");
    }
    parse.run = true;
    return parse;
}

}  // namespace bingo
