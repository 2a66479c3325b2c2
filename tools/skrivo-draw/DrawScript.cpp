// Parsing and running drawing scripts through the drawing context, as the reference renderer
// reads them, but strict: a line it cannot read fully is an error, never a guess.
#include "tools/skrivo-draw/DrawScript.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// Bigger surfaces would only exhaust memory; the PPM of this one is already 768 MiB.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;

// Accepts a whole decimal token within 32 bits, with an optional sign: "-7" passes, "12px" and
// "2147483648" do not. out is untouched on failure.
bool ParseInt(const std::string& token, int& out) {
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(token.c_str(), &end, 10);
    if (end == token.c_str() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = int(v);
    return true;
}

// Keeps the low byte only: 256 becomes 0, 300 becomes 44 and -1 becomes 255.
BYTE Channel(int v) {
    return BYTE(v);
}

// at is the index of red; the count check in RunLine guarantees that the two numbers after it
// exist.
COLORREF Color(const std::vector<int>& a, std::size_t at) {
    return RGB(Channel(a[at]), Channel(a[at + 1]), Channel(a[at + 2]));
}

}  // namespace

// Stops at the first bad line, with the drawing of earlier lines already done. A script of blank
// lines and comments alone fails too, having made no surface.
bool DrawScript::Run(std::istream& in, std::string& error) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (!RunLine(line, number, error)) return false;
    if (!m_bitmap) {
        error = "no surface";
        return false;
    }
    return true;
}

// Checks the name, every number and their count before anything is drawn, so a malformed line
// leaves the surface as it was.
bool DrawScript::RunLine(const std::string& raw, int number, std::string& error) {
    static const std::map<std::string, std::size_t> kArity = {
        {"surface", 2},   {"pen", 4},     {"nullpen", 0},  {"brush", 3},
        {"nullbrush", 0}, {"pixel", 5},   {"line", 4},     {"ellipse", 4},
        {"rect", 4},      {"patcopy", 4}, {"whiteness", 4}};
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };

    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream words(raw.substr(0, raw.find('#')));
    std::string op;
    if (!(words >> op)) return true;
    const auto arity = kArity.find(op);
    if (arity == kArity.end()) return fail("unknown command " + op);
    std::vector<int> a;
    for (std::string token; words >> token;) {
        int v = 0;
        if (!ParseInt(token, v)) return fail("not an integer: " + token);
        a.push_back(v);
    }
    // The branches below index a without further checks and rely on this one.
    if (a.size() != arity->second)
        return fail(op + " takes " + std::to_string(arity->second) + " numbers, got " +
                    std::to_string(a.size()));

    if (op == "surface") {
        if (a[0] < 1 || a[1] < 1) return fail("surface size below 1");
        // Multiplied in 64 bits: 65536 x 65536 would overflow an int. 16384 x 16384 is exactly the
        // limit and passes.
        if (std::int64_t(a[0]) * a[1] > kMaxPixels) return fail("surface too large");
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->CreateCompatibleBitmap(&m_dc, a[0], a[1]))
            return fail("surface cannot be allocated");
        // The new bitmap is selected before the assignment frees the old one, so the context never
        // has a destroyed bitmap selected. A failed allocation returns earlier and keeps the old
        // surface.
        m_dc.SelectObject(bitmap.get());
        m_bitmap = std::move(bitmap);
        return true;
    }
    if (!m_bitmap) return fail("no surface yet");
    if (op == "pen") {
        // The context is handed a plain pointer, so m_pens owns the pen; being held by unique_ptr,
        // it stays put when the vector grows.
        m_pens.push_back(std::make_unique<CPen>(PS_SOLID, a[0], Color(a, 1)));
        m_dc.SelectObject(m_pens.back().get());
    } else if (op == "nullpen") {
        m_dc.SelectObject(CPen::NullPen());
    } else if (op == "brush") {
        m_brushes.push_back(std::make_unique<CBrush>(Color(a, 0)));
        m_dc.SelectObject(m_brushes.back().get());
    } else if (op == "nullbrush") {
        m_dc.SelectObject(CBrush::NullBrush());
    } else if (op == "pixel") {
        m_dc.SetPixel(a[0], a[1], Color(a, 2));
    } else if (op == "line") {
        m_dc.MoveTo(a[0], a[1]);
        m_dc.LineTo(a[2], a[3]);
    } else if (op == "ellipse") {
        m_dc.Ellipse(a[0], a[1], a[2], a[3]);
    } else if (op == "rect") {
        m_dc.Rectangle(a[0], a[1], a[2], a[3]);
    } else if (op == "patcopy") {
        // The last two numbers are a width and a height here, but the right and bottom edges for
        // rect and ellipse.
        m_dc.PatBlt(a[0], a[1], a[2], a[3], PATCOPY);
    } else {
        // Only whiteness is left, since kArity let the name through. A command added there without
        // its own branch would end up here.
        m_dc.PatBlt(a[0], a[1], a[2], a[3], WHITENESS);
    }
    return true;
}

bool DrawScript::WritePpm(std::ostream& out) const {
    if (!m_bitmap) return false;
    const Surface& s = *m_bitmap->surface();
    out << "P6\n" << s.width() << ' ' << s.height() << "\n255\n";
    std::string row(std::size_t(s.width()) * 3, '\0');
    for (int y = 0; y < s.height(); ++y) {
        const Pixel* in = s.row(y);
        for (int x = 0; x < s.width(); ++x) {
            // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue lowest: 0xFF8000 is
            // written as 255, 128, 0.
            row[std::size_t(x) * 3] = char((in[x] >> 16) & 0xFF);
            row[std::size_t(x) * 3 + 1] = char((in[x] >> 8) & 0xFF);
            row[std::size_t(x) * 3 + 2] = char(in[x] & 0xFF);
        }
        out.write(row.data(), std::streamsize(row.size()));
    }
    // A failed write leaves the stream in a failed state, so one test at the end covers the header
    // and all rows.
    return bool(out);
}
