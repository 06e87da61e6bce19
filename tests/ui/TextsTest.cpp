/*
 * Checks the texts of mResources in both languages by walking one list of named member pointers
 * instead of naming each text in each test. A snapshot switches the language and copies every
 * listed value, so two snapshots can be compared index by index for shape, encoding and
 * translation. Sets of names and words hold the permitted exceptions. The texts are static and
 * setLanguage replaces them for the whole process, so the tests choose a language before reading,
 * except the one that needs a process in which none was chosen yet.
 */
#include <gtest/gtest.h>

#include "support/FreshProcess.h"

#include <algorithm>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "framework/GameMidlet.h"
#include "platform/Text.h"
#include "ui/LanguageScr.h"
#include "ui/mResources.h"

namespace {

using List = std::vector<std::string>;
using Table = std::vector<List>;
using Value = std::variant<std::string, List, Table>;

// Ties a member's name, used in failure messages and exception sets, to a pointer to the static
// itself. What value() returns therefore depends on the language set at the time of the call.
struct Member {
    const char* name;
    std::variant<std::string*, List*, Table*> ref;
    Value value() const {
        // std::visit needs one return type for all alternatives, so the lambda wraps each
        // dereferenced text, list or table in a Value, which is also a copy that outlives the next
        // language switch.
        return std::visit([](auto* p) { return Value(*p); }, ref);
    }
};

// The included file is expanded into one {"name", &mResources::name} entry per member. The three
// macros can share a body because the pointer's type picks the alternative of ref. The list is
// built once, so an index means the same member in every snapshot, and a member absent from the
// included file is not covered by the loops below.
const std::vector<Member>& members() {
    static const std::vector<Member> all = {
#define MRES_TEXT(n) {#n, &mResources::n},
#define MRES_LIST(n) {#n, &mResources::n},
#define MRES_TABLE(n) {#n, &mResources::n},
#include "ui/mResourcesMembers.inc"
#undef MRES_TEXT
#undef MRES_LIST
#undef MRES_TABLE
    };
    return all;
}

// Every text of a value, in order.
List textsOf(const Value& v) {
    // get_if gives null for another alternative, so the cases fall through from text to list to
    // table; a single text becomes a list of one.
    if (auto* s = std::get_if<std::string>(&v)) return {*s};
    if (auto* l = std::get_if<List>(&v)) return *l;
    List out;
    for (const List& l : std::get<Table>(v)) out.insert(out.end(), l.begin(), l.end());
    return out;
}

// The lists of a value that hold list elements side by side in both languages.
std::vector<List> listsOf(const Value& v) {
    // A plain list counts as a table of one row, which lets the caller use the same two loops for
    // both.
    if (auto* l = std::get_if<List>(&v)) return {*l};
    if (auto* t = std::get_if<Table>(&v)) return *t;
    // A single text has no elements to compare; for it the check of the whole value is enough.
    return {};
}

// values[i] belongs to members()[i]; the names are not stored again.
struct Snapshot {
    std::vector<Value> values;
};

// Leaves the language at code, so a caller that goes on to read mResources directly has to set the
// one it wants. After taking vi and then en, the texts are English.
Snapshot snapshot(int code) {
    mResources::setLanguage(code);
    Snapshot s;
    for (const Member& m : members()) s.values.push_back(m.value());
    return s;
}

bool contains(const std::set<std::string>& set, const std::string& s) { return set.count(s) > 0; }

// Members whose two languages are the same on purpose.
const std::set<std::string> sameInBothLanguages = {
    "lowConfig", "highConfig", "languageNames", "khmerLanguageNames", "email", "restartGame",
    "smsSendTo", "menu",       "chat",          "ok",                 "giveToMembers", "maxOptions",
    "mobLevelNames", "serverNoticeSender", "expWord",
};

// List elements that read the same in both languages: names, units and words kept as they are.
const std::set<std::string> sameElements = {
    "",       "Aether", "MP: ",  "samurai", "vardo", "yoroi", "móng",
    "vuốt",   "dây",    "chuyền", "thú",    "bảo",   "xích",  "Aether = MP", "Aether = 1 MP",
};

// Lists of unlike length: Vietnamese has one more rank title, English pads the element captions.
const std::set<std::string> lengthDiffers = {"rankTitles", "elementLabels"};

}  // namespace

// Needs a process of its own, since any earlier setLanguage would have filled the statics. The
// language is 0 here, the same number as Vietnamese, so that number alone does not show that texts
// are loaded.
FIRST_START_TEST(TextsTest, EmptyBeforeTheFirstLanguage) {
    EXPECT_EQ(mResources::language, 0);
    EXPECT_TRUE(mResources::pleaseWait.empty());
    EXPECT_TRUE(mResources::statusTabNames.empty());
    EXPECT_TRUE(mResources::tipTable.empty());
    EXPECT_EQ(mResources::newPasswordLabel, "");
}

// Any code but 0 gives the English texts and group flag, yet the code itself is kept and stored
// unchanged: after setLanguage(7), both language and the record read 7. The closing 0 shows that
// the flag is also cleared again.
TEST(TextsTest, LanguageCodeChoosesTextsFlagAndStoredRecord) {
    struct Case {
        int code;
        const char* pleaseWait;
        bool english;
    };
    for (Case c : {Case{0, "Xin chờ", false}, Case{1, "Please wait", true}, Case{2, "Please wait", true},
                   Case{7, "Please wait", true}, Case{0, "Xin chờ", false}}) {
        SCOPED_TRACE(c.code);
        mResources::setLanguage(c.code);
        EXPECT_EQ(mResources::pleaseWait, c.pleaseWait);
        EXPECT_EQ(GameMidlet::isEnglishGroup, c.english);
        EXPECT_EQ(mResources::language, c.code);
        EXPECT_EQ(LanguageScr::loadLanguage(), c.code);
    }
}

TEST(TextsTest, ListsTakenEarlierKeepTheirLanguage) {
    mResources::setLanguage(mResources::VIETNAMESE);
    // Taken by value on purpose: a reference would follow the static and read "Inventory" after
    // the switch.
    const List tabs = mResources::statusTabNames;
    const Table hair = mResources::hairStyleNames;
    const Snapshot vietnamese = snapshot(mResources::VIETNAMESE);

    mResources::setLanguage(mResources::ENGLISH);
    EXPECT_EQ(tabs[0], "Hành trang");
    EXPECT_EQ(hair[0][0], "ngắn");
    EXPECT_EQ(mResources::statusTabNames[0], "Inventory");
    EXPECT_EQ(mResources::hairStyleNames[0][0], "tomboy");
    for (size_t i = 0; i < members().size(); ++i)
        if (!std::holds_alternative<std::string>(vietnamese.values[i]) &&
            !contains(sameInBothLanguages, members()[i].name)) {
            // Compares whole lists, so one differing element is enough here; single elements are
            // compared in the translation test.
            EXPECT_NE(members()[i].value(), vietnamese.values[i]) << members()[i].name;
        }
}

TEST(TextsTest, ReplacePutsTheValueAtEveryHash) {
    mResources::setLanguage(mResources::ENGLISH);
    EXPECT_EQ(mResources::replace(mResources::sellPriceKin, "120"), "Price: 120 kin");
    // The template is shared by later calls, so replace must return a new string and leave the '#'
    // in place.
    EXPECT_EQ(mResources::sellPriceKin, "Price: # kin");
    EXPECT_EQ(mResources::replace(mResources::pleaseWait, "120"), "Please wait");
    EXPECT_EQ(mResources::replace("# of #", "3"), "3 of 3");
    mResources::setLanguage(mResources::VIETNAMESE);
    EXPECT_EQ(mResources::replace(mResources::sellPriceKin, "120"), "Giá bán: 120 yên");
}

TEST(TextsTest, LanguageNamesAreTheSameInBothLanguages) {
    mResources::setLanguage(mResources::VIETNAMESE);
    const List names = mResources::languageNames, khmer = mResources::khmerLanguageNames;
    mResources::setLanguage(mResources::ENGLISH);
    EXPECT_EQ(mResources::languageNames, names);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(mResources::languageNames, (List{"Việt Nam", "Global"}));
    EXPECT_EQ(mResources::khmerLanguageNames, khmer);
}

TEST(TextsTest, KeyboardTipsHaveEighteenLinesInVietnameseAndSeventeenInEnglish) {
    mResources::setLanguage(mResources::VIETNAMESE);
    // An assertion rather than an expectation, as the rows are indexed next and a shorter table
    // would be read past its end.
    ASSERT_EQ(mResources::tipTable.size(), 2u);
    EXPECT_EQ(mResources::tipTable[0].size(), 14u);
    EXPECT_EQ(mResources::tipTable[1].size(), 18u);
    mResources::setLanguage(mResources::ENGLISH);
    ASSERT_EQ(mResources::tipTable.size(), 2u);
    EXPECT_EQ(mResources::tipTable[0].size(), 14u);
    EXPECT_EQ(mResources::tipTable[1].size(), 17u);
}

// Single texts must be filled in both languages, lists must have equal lengths, and tables must
// have equal row counts and row lengths. A new member of unlike shape has to be added to
// lengthDiffers or to the skipped rows.
TEST(TextsTest, BothLanguagesFillTheSameShapes) {
    const Snapshot vi = snapshot(mResources::VIETNAMESE), en = snapshot(mResources::ENGLISH);
    for (size_t i = 0; i < members().size(); ++i) {
        const std::string name = members()[i].name;
        SCOPED_TRACE(name);
        const Value &v = vi.values[i], &e = en.values[i];
        // Stops the test before std::get, which throws when the two values hold different
        // alternatives.
        ASSERT_EQ(v.index(), e.index());
        if (auto* s = std::get_if<std::string>(&e)) {
            EXPECT_FALSE(s->empty());
            EXPECT_FALSE(std::get<std::string>(v).empty());
        } else if (auto* l = std::get_if<List>(&e)) {
            EXPECT_FALSE(l->empty());
            if (!contains(lengthDiffers, name)) {
                EXPECT_EQ(std::get<List>(v).size(), l->size());
            }
        } else {
            const Table &te = std::get<Table>(e), &tv = std::get<Table>(v);
            // Has to hold before the loop, which uses k from the English table to index the
            // Vietnamese one.
            ASSERT_EQ(tv.size(), te.size());
            for (size_t k = 0; k < te.size(); ++k) {
                const std::string at = name + "[" + std::to_string(k) + "]";
                // Slot captions are one or two words in each language on their own.
                if (at == "tipTable[1]" || at == "slotNameTable[10]" || at == "slotNameTable[11]") continue;
                EXPECT_EQ(tv[k].size(), te[k].size()) << at;
            }
        }
    }
    // The lists exempt from the length check are pinned to exact sizes here, so a lost or added
    // entry is still noticed.
    mResources::setLanguage(mResources::VIETNAMESE);
    EXPECT_EQ(mResources::rankTitles.size(), 5u);
    EXPECT_EQ(mResources::elementLabels.size(), 4u);
    mResources::setLanguage(mResources::ENGLISH);
    EXPECT_EQ(mResources::rankTitles.size(), 4u);
    EXPECT_EQ(mResources::elementLabels.size(), 7u);
}

TEST(TextsTest, VietnameseIsValidPrecomposedAndTranslated) {
    const Snapshot vi = snapshot(mResources::VIETNAMESE), en = snapshot(mResources::ENGLISH);
    for (size_t i = 0; i < members().size(); ++i) {
        const std::string name = members()[i].name;
        SCOPED_TRACE(name);
        const List vt = textsOf(vi.values[i]), et = textsOf(en.values[i]);
        for (const std::string& t : vt) {
            EXPECT_TRUE(platform::isValidUtf8(t)) << t;
            // The accents are looked for among code points, not bytes: U+0301 is the two bytes CC
            // 81 in UTF-8, so a test of single bytes against 0x300 could never match.
            const std::u32string cps = platform::decodeUtf8(t);
            EXPECT_TRUE(std::none_of(cps.begin(), cps.end(), [](char32_t c) { return c >= 0x300 && c <= 0x36F; }))
                << "combining accent in " << t;
        }
        for (const std::string& t : et) EXPECT_TRUE(platform::isValidUtf8(t)) << t;
        if (contains(sameInBothLanguages, name)) {
            EXPECT_EQ(vi.values[i], en.values[i]);
            continue;
        }
        // Fails only if the entire value is untranslated; a list with one translated element
        // passes here and needs the loops below.
        EXPECT_NE(vi.values[i], en.values[i]);
        const std::vector<List> vl = listsOf(vi.values[i]), el = listsOf(en.values[i]);
        // The shorter length bounds both loops because some lists differ in size: of the rank
        // titles, 5 against 4, the fifth Vietnamese one has no partner and is not compared. A
        // match is reported without stopping, so one run names all untranslated elements.
        for (size_t k = 0; k < std::min(vl.size(), el.size()); ++k)
            for (size_t j = 0; j < std::min(vl[k].size(), el[k].size()); ++j)
                if (vl[k][j] == el[k][j] && !contains(sameElements, vl[k][j]))
                    ADD_FAILURE() << "untranslated element: " << vl[k][j];
    }
}

// Works in both directions: a listed member that loses its '#' fails, and so does an unlisted one
// that gains it. Code that calls replace relies on the mark being there in either language.
TEST(TextsTest, PlaceholdersMatchInBothLanguages) {
    const std::set<std::string> withValue = {
        "askChangePasswordOf", "askRetrievePasswordOf", "retrieveNeedsPhoneOf", "needKin",
        "needGold",            "needCoins",             "sellPriceKin",         "buyPriceCoins",
        "buyPriceClanCoins",   "buyPriceKin",           "buyPriceGold",         "buyPriceGold2",
        "nextLevelOf",         "currentLevelOf",        "youWonOver",           "youLostTo",
        "duelEndedWith",       "askJoinClanNamed",      "askSellFor",           "askBuyFor",
        "askJoinClanWar",
    };
    for (int code : {mResources::VIETNAMESE, mResources::ENGLISH}) {
        mResources::setLanguage(code);
        std::set<std::string> found;
        for (const Member& m : members())
            for (const std::string& t : textsOf(m.value()))
                if (t.find('#') != std::string::npos) {
                    // A set, so a list with the mark in several of its texts still counts as one
                    // member.
                    found.insert(m.name);
                    EXPECT_EQ(std::count(t.begin(), t.end(), '#'), 1) << m.name;
                }
        EXPECT_EQ(found, withValue) << "language " << code;
    }
}

// Texts that other screens quote word for word, and a few reworded ones.
TEST(TextsTest, QuotedAndRewordedVietnameseTexts) {
    mResources::setLanguage(mResources::VIETNAMESE);
    // A list that is too short yields "<missing>" and fails by name in the comparison instead of
    // being read out of range.
    auto at = [](const List& l, size_t i) { return i < l.size() ? l[i] : std::string("<missing>"); };
    const struct {
        const char* name;
        std::string actual, expected;
    } cases[] = {
        {"whiteSide", mResources::whiteSide, "Bạch giả"},
        {"blackSide", mResources::blackSide, "Hắc giả"},
        {"yellowSide", mResources::yellowSide, "Hoàng giả"},
        {"questTakeAt", mResources::questTakeAt, "Nhận NV ở"},
        {"percentRange", mResources::percentRange,
         "     Nhập giá trị phần trăm thấp tối thiểu            (Từ 10 đến 90)"},
        {"upgradeTabs[0]", at(mResources::upgradeTabs, 0), "Nâng cấp"},
        {"clanInfoLabels[3]", at(mResources::clanInfoLabels, 3), "Cấp: "},
        {"askBefriendBack", mResources::askBefriendBack,
         "vừa thêm bạn vào danh sách bạn bè. Bạn có muốn thêm người này vào danh sách bạn bè không?"},
        {"rankTitles[1]", at(mResources::rankTitles, 1), "Cao thủ"},
        {"nameInvalid", mResources::nameInvalid, "Tên nhân vật chỉ được gồm chữ cái và chữ số"},
        {"chooseEquipmentAndStone", mResources::chooseEquipmentAndStone, "Chọn Trang Bị và Đá"},
        {"splitHints[1]", at(mResources::splitHints, 1), " Sau khi tách, trang bị sẽ trở về cấp ban đầu"},
        {"sendingMessage", mResources::sendingMessage, "Đang gửi tin nhắn..."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    // The cases above hold copies, so they had to be filled before this switch; only the direct
    // read below sees English.
    mResources::setLanguage(mResources::ENGLISH);
    EXPECT_EQ(mResources::percentRange, "Percent value is from 10 to 90");
}
