// Command-line parsing: long options with "=" or a separate value, their short forms, one
// output operand. Anything it does not know is an error rather than a guess.
#include "tools/skrivo-export/ExportOptions.h"

#include <charconv>

#include "tools/picture/KeyedPicture.h"

// Turns the argument list into one ExportOptions, or into a one-line message at the first argument
// that does not fit. ParseExportOptions walks the arguments once, left to right: flags and the
// output are stored directly, while the other options first fetch a value and then check it,
// numbers through Number and page ranges through ParseRange. What depends on the whole line, a
// missing output and the PDF choice, is settled after the walk. The help text and the scale
// message spell out the limit 16 that the parser takes from kMaxScale, so the three must change
// together.
const char* const kExportHelp = R"(Usage: skrivo-export [OPTION]... OUTPUT
Writes the pages of a Skrivo note book as PNG pictures, or all of them as one PDF.

OUTPUT is a folder for the PNG files, made when it is missing, or a file whose name ends in
".pdf". PNG files are named page1.png, page2.png, ... by page number, with leading zeros up
to the width of the last page's number (page01.png ... page12.png), and are replaced when they
exist. A PDF has one page per note page, each the size of the picture at 72 dots per inch.
A link is followed to the file it leads to, which is then written in its place. Every file is
written under a new name beside the one it replaces and takes its place only when the whole
export is on the disk: a full disk or any other write error stops the export with one line that
names the file, and every earlier file is left as it was.

Every page is the exact picture of its ink, at the size it was saved, over plain paper in the
note colour (not the desktop picture the note window shows through its paper), or over
transparency. Scaling repeats each pixel; nothing is smoothed.

Options:
  -f, --folder=DIR    the save folder to read. By default the one Skrivo's settings name
                      ("\My documents\Skrivo Doc" unless changed), under the device root
                      $SKRIVO_ROOT or else $XDG_DATA_HOME/skrivo (~/.local/share/skrivo); the
                      settings are read from $SKRIVO_REGISTRY or else
                      $XDG_CONFIG_HOME/skrivo/registry.reg
  -p, --pages=RANGE   the pages to write, numbered as Skrivo shows them: 3, 2-5, 4- (page 4 to
                      the last) or -4 (the first to page 4). By default every page
  -s, --scale=N       each page pixel becomes N x N pixels, N from 1 to 16 (default 1)
  -t, --transparent   no paper: the ink over transparency (a PDF viewer shows it on white)
  -n, --note=N        the paper colour: 1 yellow, 2 blue, 3 orange, 4 grey. By default the note
                      colour in Skrivo's settings
  -h, --help          show this text and exit
  -v, --version       show the version and exit

The save folder and its page files are only read, never written: OUTPUT and its files may not
lie inside the save folder or lead into it through a link, an existing output that is not a
plain file (a device, a FIFO) is never written over, and the settings file is left as it is.
The pages are those Skrivo shows; a page that an interrupted move left in notetemp.dat is
read from there, in the place Skrivo puts it back; a change of save folder that was cut short
is said, and the pages it left in the old folder are not exported. A page whose file is
missing, damaged or made by a newer version is named on standard error and skipped; a page
file that is not a plain file, or whose header claims more than 8,192 pixels on a side, is
damaged. An export of more than 100 pages tells its progress on standard error, every tenth
of the way.

Exit status: 0 when every page was written; 1 when there is no save folder or no page in it,
the range names pages the book does not have, or OUTPUT cannot be written; 2 for a wrong
command line; 3 when the others were written but some pages were skipped.
)";

namespace {

// Strict decimal: from_chars skips no blanks, takes no "+" and reports a value too big for int as
// an error. It does accept a minus sign, so callers check the lower bound themselves.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12x" parses as 12 but leaves ptr at the "x", so it is
    // refused.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// "3", "2-5", "4-", "-4"; page numbers from 1, the first not after the last.
bool ParseRange(const std::string& text, ExportOptions& options) {
    // Splits at the first dash: "2-5" gives "2" and "5", "-4" gives "" and "4". In "2--5" the
    // second part is "-5", which parses but fails the check for a negative end.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        const std::optional<int> page = Number(text);
        if (!page || *page < 1) return false;
        options.firstPage = options.lastPage = *page;
        return true;
    }
    const std::string first = text.substr(0, dash);
    const std::string last = text.substr(dash + 1);
    if (first.empty() && last.empty()) return false;
    // An empty side gets its default here: page 1 for the start, and 0, the mark of an open end,
    // for the last page. So "4-" becomes 4 and 0.
    const std::optional<int> a = first.empty() ? std::optional<int>(1) : Number(first);
    const std::optional<int> b = last.empty() ? std::optional<int>(0) : Number(last);
    // The order check is left out only for an open end, whose 0 is below every start. A typed 0,
    // as in "4-0", is still compared and refused, so it cannot pass for an open end. The options
    // are untouched on failure.
    if (!a || !b || *a < 1 || *b < 0 || (!last.empty() && *b < *a)) return false;
    options.firstPage = *a;
    options.lastPage = *b;
    return true;
}

bool EndsWithPdf(const std::string& name) {
    // Without this the unsigned subtraction below would wrap round and substr would throw.
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    // Lowers ASCII letters only, whatever the locale, so "Book.PDF" counts as a PDF too.
    for (char& c : end) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".pdf";
}

}  // namespace

std::variant<ExportOptions, std::string> ParseExportOptions(const std::vector<std::string>& args) {
    ExportOptions options;
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // Returns at once, so help needs no output and later arguments are not looked at; an error
        // earlier on the line still wins.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "-v" || arg == "--version") {
            options.version = true;
            return options;
        }
        if (arg == "-t" || arg == "--transparent") {
            options.transparent = true;
            continue;
        }
        // A lone "-" and an empty argument are shorter than two characters, so they land here as
        // operands and not as options.
        if (arg.size() < 2 || arg[0] != '-' || arg == "--") {
            // After "--" comes OUTPUT, even when its name starts with "-".
            if (arg == "--") {
                if (i + 1 >= args.size()) return "no OUTPUT given after --";
                arg = args[++i];
            }
            if (arg.empty()) return "OUTPUT is an empty name";
            // A second output is refused, whereas a repeated option simply replaces the earlier
            // value.
            if (haveOutput) return "more than one OUTPUT: " + arg;
            options.output = arg;
            haveOutput = true;
            continue;
        }

        // An option with a value: --name=value, --name value, -x value.
        std::string name = arg;
        std::optional<std::string> value;
        // Only long options are split, and at the first "=", so "--folder=a=b" names the folder
        // "a=b". "-s=2" stays whole and is reported as unknown.
        if (const std::size_t eq = arg.find('=');
            arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const auto is = [&](const char* shortName, const char* longName) {
            return name == shortName || name == longName;
        };
        // Checked before a value is fetched, so an unknown option at the end of the line is not
        // reported as lacking one. It also leaves the note colour as the only case for the last
        // branch below.
        if (!is("-f", "--folder") && !is("-p", "--pages") && !is("-s", "--scale") &&
            !is("-n", "--note")) {
            return "unknown option " + arg;
        }
        // Tests for presence, not content: "--folder=" has an empty value and does not swallow the
        // next argument.
        if (!value) {
            if (i + 1 >= args.size()) return "option " + name + " needs a value";
            // The next argument is taken even when it starts with a dash, which "-p -4" relies on.
            value = args[++i];
        }
        if (is("-f", "--folder")) {
            if (value->empty()) return "option " + name + " needs a folder";
            options.folder = *value;
        } else if (is("-p", "--pages")) {
            if (!ParseRange(*value, options)) return "not a page range: " + *value;
        } else if (is("-s", "--scale")) {
            const std::optional<int> scale = Number(*value);
            if (!scale || *scale < 1 || *scale > kMaxScale) {
                return "the scale must be a whole number from 1 to 16: " + *value;
            }
            options.scale = *scale;
        } else {
            const std::optional<int> note = Number(*value);
            if (!note || *note < 1 || *note > 4) return "the note colour must be 1 to 4: " + *value;
            options.note = *note;
        }
    }
    if (!haveOutput) return "no OUTPUT given";
    options.pdf = EndsWithPdf(options.output.string());
    return options;
}
