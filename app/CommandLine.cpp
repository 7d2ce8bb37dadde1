/*
 * Turns the argument list into CommandLineOptions, with one table driving both the parsing and the
 * usage text. ParseCommandLine looks each argument up, takes the next one as its value when the
 * entry has a placeholder, and calls the entry's `apply`, which checks the value and stores it.
 * The checkers that `apply` uses write their output only on success and otherwise fill `expected`,
 * which the parser wraps into the full error message.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <span>
#include <string_view>

namespace App {

namespace {

// One option: its name, the placeholder of its value (none for a switch), its help line, and how it is stored.
// `apply` gives false, with what the option expects, when the value does not fit.
struct Option {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    bool (*apply)(CommandLineOptions& options, std::string_view value, std::string& expected);
};

// The whole text must be a number: from_chars stops at the first character it cannot use, so for
// "12x" `end` falls short of the text's end and the result is false. Overflow of long long arrives
// through `ec`. `out` is untouched on failure.
bool ParseWhole(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool Whole(std::string_view text, long long min, long long max, long long& out, std::string& expected) {
    if (ParseWhole(text, min, max, out)) return true;
    expected = fmt::format("a whole number from {} to {}", min, max);
    return false;
}

bool NotEmpty(std::string_view text, std::string& out, std::string& expected, std::string_view what) {
    if (text.empty()) {
        expected = fmt::format("{} that is not empty", what);
        return false;
    }
    out = std::string(text);
    return true;
}

bool Path(std::string_view text, std::string& out, std::string& expected) {
    return NotEmpty(text, out, expected, "a path");
}

// "WxH", from the window's smallest size up to what any display has.
bool WindowSize(std::string_view text, CommandLineOptions& o, std::string& expected) {
    // Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" leaves "1280x2"
    // for the height, which ParseWhole refuses.
    const size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x != std::string_view::npos && ParseWhole(text.substr(0, x), 90, 16384, w) &&
        ParseWhole(text.substr(x + 1), 160, 16384, h)) {
        // Stored only once both halves fit, so a bad height does not leave a new width behind; the
        // limits keep the casts to int exact.
        o.windowWidth = static_cast<int>(w);
        o.windowHeight = static_cast<int>(h);
        return true;
    }
    expected = "a size WIDTHxHEIGHT from 90x160 to 16384x16384";
    return false;
}

// The order here is the order of the usage text. A switch's `apply` returns the value of its
// assignment, which is true and so also reports success.
constexpr Option kOptions[] = {
    {"--headless", "", "run without a window (fixed 1/60 s frames)",
     [](CommandLineOptions& o, std::string_view, std::string&) { return o.headless = true; }},
    {"--frames", "N", "stop after N frames (headless: 600 unless given)",
     [](CommandLineOptions& o, std::string_view v, std::string& expected) {
         long long n = 0;
         // The upper limit fits an int, and the lower one keeps -1, the default that means no
         // limit, out of reach of the command line.
         if (!Whole(v, 0, 100000000, n, expected)) return false;
         o.frames = static_cast<int>(n);
         return true;
     }},
    {"--screenshot", "FILE.png", "write the last frame to a PNG file",
     [](CommandLineOptions& o, std::string_view v, std::string& expected) { return Path(v, o.screenshot, expected); }},
    {"--data-dir", "DIR", "where the player's data is kept (default $XDG_DATA_HOME/vessin)",
     [](CommandLineOptions& o, std::string_view v, std::string& expected) { return Path(v, o.dataDir, expected); }},
    {"--assets", "DIR", "the game's data folder (default: the one it was built with)",
     [](CommandLineOptions& o, std::string_view v, std::string& expected) { return Path(v, o.assetsDir, expected); }},
    {"--font-dir", "DIR", "where DejaVuSans.ttf and DejaVuSans-Bold.ttf are (default: Debian's fonts-dejavu-core)",
     [](CommandLineOptions& o, std::string_view v, std::string& expected) { return Path(v, o.fontDir, expected); }},
    {"--seed", "N", "seed of the engine's random generator",
     [](CommandLineOptions& o, std::string_view v, std::string& expected) {
         long long n = 0;
         if (!Whole(v, 0, 0xFFFFFFFFLL, n, expected)) return false;
         o.seed = static_cast<unsigned>(n);
         // Zero is a valid seed, so a separate flag tells that one was given.
         o.seedSet = true;
         return true;
     }},
    {"--scene", "NAME", "start in that scene, without the splash (Battle, SampleClear, SampleShop, SampleStageSelect)",
     [](CommandLineOptions& o, std::string_view v, std::string& expected) {
         return NotEmpty(v, o.scene, expected, "a scene name");
     }},
    {"--window-size", "WxH", "the window's size (default: 85% of the display's height, at 9:16)",
     [](CommandLineOptions& o, std::string_view v, std::string& expected) { return WindowSize(v, o, expected); }},
    {"--verbose", "", "print information lines too (default: warnings and errors only)",
     [](CommandLineOptions& o, std::string_view, std::string&) { return o.verbose = true; }},
    {"--help", "", "print this text and exit",
     [](CommandLineOptions& o, std::string_view, std::string&) { return o.help = true; }},
};

const Option* Find(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const Option& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLineOptions& options, std::string& error) {
    const std::span<const char* const> args(argv + 1, argc > 1 ? static_cast<size_t>(argc - 1) : 0);
    // Help is looked for first, so it wins over faults elsewhere: "--frames abc --help" still
    // succeeds, with `help` set and nothing else stored.
    for (std::string_view a : args) {
        if (a == "--help" || a == "-h") {
            options.help = true;
            return true;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view argument = args[i];
        const Option* option = Find(argument);
        if (!option) {
            error = fmt::format("unknown argument '{}': expected one of the options below", argument);
            return false;
        }
        std::string_view value;
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) {
                error = fmt::format("{}: expected a value ({}) after it", argument, option->value);
                return false;
            }
            // Steps past the value: with "--frames 10 --verbose", i goes from 0 to 1 here and the
            // loop goes on at 2.
            value = args[++i];
        }
        std::string expected;
        // Stops at the first fault; options stored before it stay set. An option given twice keeps
        // its later value.
        if (!option->apply(options, value, expected)) {
            error = fmt::format("{} {}: expected {}, got '{}'", argument, option->value, expected, value);
            return false;
        }
    }
    return true;
}

std::string UsageText() {
    std::string text = "usage: vessin [option...]\n";
    for (const Option& option : kOptions) {
        const std::string form =
            option.value.empty() ? std::string(option.name) : fmt::format("{} {}", option.name, option.value);
        // The form is padded to 22 columns so that the help lines align: "--frames N" is 10
        // characters and gets 12 spaces.
        text += fmt::format("  {:<22} {}\n", form, option.help);
    }
    return text + fmt::format("exit status: {} done, {} the game could not start or run, {} a wrong command line\n",
                              kExitOk, kExitFailed, kExitUsage);
}

}  // namespace App
