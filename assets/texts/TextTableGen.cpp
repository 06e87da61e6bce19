// Turns the text table (texts.txt) into C++: the member list of mResources and the two
// functions that fill it with English or Vietnamese texts. Run by the build:
//   textgen <texts.txt> <members.inc> <fill.cpp>
// A malformed table stops the build with the file, the line and the reason. Outputs are
// rewritten only when their content changes, so that editing a text recompiles one file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Gathers consecutive table lines of one member in a Parser and, when the name changes or the
// input ends, checks them and turns them into a Member holding both languages. membersInc and
// fillCpp then print the finished members as source text, which writeIfChanged stores. The
// enumerator values index the two-element arrays of Member, the two cells of a line and the
// generated function names, so their order must match the columns of the table. No output is
// touched until the entire table has parsed, and finish must follow the last parseLine or the last
// member is lost.
enum Language { English = 0, Vietnamese = 1 };
const char* const languageNames[] = {"English", "Vietnamese"};

// Carries the reason alone; main puts the file and line number in front of it.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One text list in one language, or one element of a list of lists.
using List = std::vector<std::string>;

// The depth decides which of text, list and table is filled; the other two stay empty. The two
// languages of a list may differ in length.
struct Member {
    std::string name;
    int depth = 0;  // 0 a text, 1 a list, 2 a list of lists
    std::string text[2];
    List list[2];
    std::vector<List> table[2];
};

// A dash in the table gives present = false, which differs from a quoted empty text: that one is
// present and takes up its index.
struct Cell {
    bool present = false;
    std::string value;
};

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// Decodes one UTF-8 sequence at s[i]; returns false when malformed.
bool nextCodePoint(const std::string& s, size_t& i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b < 0x80) { cp = b; ++i; return true; }
    // The lead byte gives the number of continuation bytes. C0 and C1 could only start overlong
    // forms and bytes above F4 would pass U+10FFFF, so both are refused, as is a continuation byte
    // in lead position.
    if (b >= 0xC2 && b <= 0xDF) { cp = b & 0x1F; extra = 1; }
    else if (b >= 0xE0 && b <= 0xEF) { cp = b & 0x0F; extra = 2; }
    else if (b >= 0xF0 && b <= 0xF4) { cp = b & 0x07; extra = 3; }
    else return false;
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length, indexed by the count of continuation bytes.
    // E0 80 80 has well-formed bits but decodes to 0, below 0x800, and is refused as overlong.
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

void checkText(const std::string& s) {
    // The loop has no step of its own, because nextCodePoint moves i past each sequence it
    // accepts.
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        if (!nextCodePoint(s, i, cp)) throw TableError("text is not valid UTF-8");
        // An e followed by U+0301 is refused, while the single letter U+00E9 passes.
        if (cp >= 0x300 && cp <= 0x36F)
            throw TableError("text holds a combining accent; write the precomposed letter");
        if ((cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F)
            throw TableError("text holds a control character");
    }
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
std::string readQuoted(const std::string& line, size_t& pos) {
    std::string out;
    ++pos;
    while (true) {
        if (pos >= line.size()) throw TableError("unterminated text");
        char c = line[pos++];
        if (c == '"') break;
        // An ordinary byte is copied as it is, so a # or a blank inside the quotes belongs to the
        // text.
        if (c != '\\') { out += c; continue; }
        if (pos >= line.size()) throw TableError("unterminated text");
        char e = line[pos++];
        switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: throw TableError(std::string("unknown escape \\") + e);
        }
    }
    // Checked after the escapes are decoded, so the rules apply to the final text.
    checkText(out);
    return out;
}

void skipBlanks(const std::string& line, size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

Cell readCell(const std::string& line, size_t& pos) {
    skipBlanks(line, pos);
    if (pos >= line.size()) throw TableError("expected a quoted text or -");
    if (line[pos] == '-') { ++pos; return {}; }
    if (line[pos] != '"') throw TableError("expected a quoted text or -");
    return {true, readQuoted(line, pos)};
}

// Counting bytes is enough, since in UTF-8 the byte of # never occurs inside a longer sequence.
int countHashes(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '#';
    return n;
}

class Parser {
public:
    std::vector<Member> members;

    void parseLine(const std::string& line) {
        size_t pos = 0;
        skipBlanks(line, pos);
        // A # starts a comment only as the first non-blank character of a line.
        if (pos >= line.size() || line[pos] == '#') return;
        size_t start = pos;
        if (!isNameStart(line[pos])) throw TableError("expected a member name");
        while (pos < line.size() && isNameChar(line[pos])) ++pos;
        std::string name = line.substr(start, pos - start);
        std::vector<int> index;
        while (pos < line.size() && line[pos] == '[') {
            ++pos;
            size_t digits = pos;
            long v = 0;
            // The bound keeps v from overflowing: reading stops once v reaches 100000. 999999 is
            // still accepted, but with a seventh digit the loop stops in front of it, finds no
            // closing bracket and reports a bad index.
            while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && v < 100000)
                v = v * 10 + (line[pos++] - '0');
            if (pos == digits || pos >= line.size() || line[pos] != ']') throw TableError("bad index");
            ++pos;
            index.push_back(static_cast<int>(v));
        }
        if (index.size() > 2) throw TableError("at most two indexes");
        // Both calls advance the same pos. Braces guarantee evaluation from left to right, so the
        // English column is read first.
        Cell cells[2] = {readCell(line, pos), readCell(line, pos)};
        skipBlanks(line, pos);
        if (pos != line.size()) throw TableError("unexpected text after the Vietnamese column");
        add(name, index, cells);
    }

    void finish() {
        if (open_) close();
    }

private:
    bool open_ = false;
    // Only the keys matter. A name is entered when its first line arrives, which forces the lines
    // of a member to stand together.
    std::map<std::string, bool> seen_;
    // The member being read: its elements in file order.
    struct Element {
        std::vector<int> index;
        Cell cells[2];
    };
    std::string name_;
    int depth_ = 0;
    std::vector<Element> elements_;

    void add(const std::string& name, const std::vector<int>& index, Cell cells[2]) {
        // A new name first completes the previous member, then takes its own depth from the number
        // of indexes on this line.
        if (!open_ || name != name_) {
            if (open_) close();
            if (seen_.count(name)) throw TableError("member '" + name + "' appears again after other members");
            seen_[name] = true;
            open_ = true;
            name_ = name;
            depth_ = static_cast<int>(index.size());
            elements_.clear();
        } else if (static_cast<int>(index.size()) != depth_) {
            throw TableError("member '" + name + "' mixes texts, lists and lists of lists");
        }
        if (depth_ == 0 && !elements_.empty()) throw TableError("text '" + name + "' given twice");
        // Vectors compare element by element, so {0, 5} comes before {1, 0}, and an equal index
        // fails as a repeat.
        if (!elements_.empty() && !(elements_.back().index < index))
            throw TableError("elements of '" + name + "' out of order or repeated");
        if (depth_ == 0 && !(cells[0].present && cells[1].present))
            throw TableError("text '" + name + "' needs both languages");
        // Compared only where both languages are present; a dash on either side skips the check.
        if (cells[0].present && cells[1].present && countHashes(cells[0].value) != countHashes(cells[1].value))
            throw TableError("the two languages of '" + name + "' carry a different number of #");
        Element e{index, {cells[0], cells[1]}};
        elements_.push_back(std::move(e));
    }

    // Appends the value at position want, which must be the next free one of that list.
    static void place(List& list, int want, const std::string& value, const std::string& what) {
        // With two texts in the list only index 2 fits; index 3 would leave a gap.
        if (want != static_cast<int>(list.size())) throw TableError(what + " skips an index");
        list.push_back(value);
    }

    // Builds the Member from the gathered elements, one language at a time, so that each language
    // must be free of gaps by itself.
    void close() {
        Member m;
        m.name = name_;
        m.depth = depth_;
        for (int lang = English; lang <= Vietnamese; ++lang) {
            std::string what = "the " + std::string(languageNames[lang]) + " of '" + name_ + "'";
            for (const Element& e : elements_) {
                // A dash takes up no place. At the end of a list it makes that language shorter;
                // in the middle, the next present text of that language fails as a skipped index.
                if (!e.cells[lang].present) continue;
                const std::string& v = e.cells[lang].value;
                if (depth_ == 0) {
                    m.text[lang] = v;
                } else if (depth_ == 1) {
                    place(m.list[lang], e.index[0], v, what);
                } else {
                    auto& t = m.table[lang];
                    // A row index equal to the row count opens a new row, and the next check then
                    // accepts only the last row. With one row, index 1 opens the second; index 2
                    // opens nothing and is refused.
                    if (e.index[0] == static_cast<int>(t.size())) t.emplace_back();
                    if (e.index[0] != static_cast<int>(t.size()) - 1) throw TableError(what + " skips an index");
                    place(t.back(), e.index[1], v, what);
                }
            }
            // Reached when every element of this language is a dash.
            if (depth_ == 1 && m.list[lang].empty()) throw TableError(what + " is empty");
            if (depth_ == 2 && m.table[lang].empty()) throw TableError(what + " is empty");
        }
        members.push_back(std::move(m));
        open_ = false;
    }
};

std::string literal(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (ch == '"') out += "\\\"";
        else if (ch == '\\') out += "\\\\";
        else if (ch == '\n') out += "\\n";
        else if (ch == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            // Always three octal digits: an octal escape ends after three, so a digit that follows
            // in the text cannot be absorbed into it.
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else out += ch;
    }
    return out + "\"";
}

std::string listLiteral(const List& list) {
    std::string out = "{";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + literal(list[i]);
    return out + "}";
}

const char* const banner = "// Generated by textgen from assets/texts/texts.txt. Edit the table, not this file.\n";

std::string membersInc(const std::vector<Member>& members) {
    std::ostringstream o;
    o << banner;
    // Indexed by depth. Whoever includes the output must define these three macros.
    static const char* const macro[] = {"MRES_TEXT", "MRES_LIST", "MRES_TABLE"};
    for (const Member& m : members) o << macro[m.depth] << '(' << m.name << ")\n";
    return o.str();
}

// Both functions assign every member, so running one replaces all texts left by the other.
std::string fillCpp(const std::vector<Member>& members) {
    std::ostringstream o;
    o << banner << "#include \"ui/mResources.h\"\n";
    static const char* const function[] = {"fillEnglish", "fillVietnamese"};
    for (int lang = English; lang <= Vietnamese; ++lang) {
        o << "\nvoid mResources::" << function[lang] << "() {\n";
        for (const Member& m : members) {
            o << "    " << m.name << " = ";
            if (m.depth == 0) {
                o << literal(m.text[lang]);
            } else if (m.depth == 1) {
                o << "std::vector<std::string>" << listLiteral(m.list[lang]);
            } else {
                o << "std::vector<std::vector<std::string>>{";
                const auto& t = m.table[lang];
                for (size_t i = 0; i < t.size(); ++i) o << (i ? ",\n        " : "\n        ") << listLiteral(t[i]);
                o << "}";
            }
            o << ";\n";
        }
        o << "}\n";
    }
    return o.str();
}

void writeIfChanged(const std::string& path, const std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::ostringstream old;
        old << in.rdbuf();
        // Returning here leaves the file's modification time alone, which is what keeps the build
        // from recompiling. A file that does not exist yet falls through to the write.
        if (old.str() == content) return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// Returns 2 for wrong usage, 1 for a failed read, parse or write, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: textgen <texts.txt> <members.inc> <fill.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    Parser parser;
    std::string line;
    int lineNo = 0;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            // The file is opened in binary mode, so a table with CRLF line ends keeps its \r,
            // which would otherwise count as text after the last column.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            parser.parseLine(line);
        }
        // Inside the same try, so an error in the last member is reported too, with the number of
        // the last line read.
        parser.finish();
    } catch (const TableError& e) {
        std::cerr << argv[1] << ":" << lineNo << ": " << e.what() << "\n";
        return 1;
    }
    try {
        writeIfChanged(argv[2], membersInc(parser.members));
        writeIfChanged(argv[3], fillCpp(parser.members));
    } catch (const std::exception& e) {
        std::cerr << "textgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
