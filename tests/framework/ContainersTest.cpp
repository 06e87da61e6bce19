/*
 * The tests pin down the edge cases of the two containers: which bad indexes are ignored and which
 * throw, how elements are compared, and what a lookup returns when nothing is found. They use
 * shared pointers to show comparison by identity, and strings to show comparison by value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/MyVector.h"
#include "framework/mHashtable.h"

namespace {

struct Thing {
    int v = 0;
};

TEST(MyVector, OutOfRangeIndexesChangeNothing) {
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    MyVector<std::shared_ptr<Thing>> v;
    v.add(a);
    v.add(b);
    // With two elements, -1 and 2 are the nearest indexes outside the range; get answers null
    // while set and removeAt do nothing.
    for (int index : {-1, 2}) {
        EXPECT_EQ(v.get(index), nullptr) << index;
        v.set(std::make_shared<Thing>(), index);
        v.removeAt(index);
    }
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v.get(0), a);
    EXPECT_EQ(v.get(1), b);
    v.set(b, 0);
    EXPECT_EQ(v.first(), b);
}

TEST(MyVector, RemoveTakesOnlyTheFirstOfTwoEqualElements) {
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    MyVector<std::shared_ptr<Thing>> v;
    v.add(a);
    v.add(b);
    v.add(a);
    // From a, b, a the first a goes and the rest close up, leaving b, a.
    v.remove(a);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v.get(0), b);
    EXPECT_EQ(v.get(1), a);
    v.remove(std::make_shared<Thing>());  // an equal-looking but different object is not there
    EXPECT_EQ(v.size(), 2);
}

TEST(MyVector, TextsCompareByValueObjectsByIdentity) {
    MyVector<std::string> texts;
    texts.add("alpha");
    texts.add("beta");
    // Joining the text at run time gives a separate string object, so a match can only come from
    // its contents.
    const std::string other = std::string("be") + "ta";
    EXPECT_EQ(texts.indexOf(other), 1);
    EXPECT_TRUE(texts.contains(other));
    EXPECT_EQ(texts.indexOf("gamma"), -1);

    MyVector<std::shared_ptr<Thing>> things;
    things.add(std::make_shared<Thing>());
    EXPECT_EQ(things.indexOf(std::make_shared<Thing>()), -1);
}

TEST(MyVector, InsertAtAcceptsOnlyIndexesUpToTheSize) {
    MyVector<int> v;
    v.insertAt(2, 0);
    v.insertAt(3, 1);  // index == size appends
    // The list grows from 2 to 2, 3, and inserting at 0 shifts both to give 1, 2, 3.
    v.insertAt(1, 0);
    EXPECT_EQ(v.raw(), (std::vector<int>{1, 2, 3}));
    // At size 3 the index 4 is the first one refused, since 3 would append.
    EXPECT_THROW(v.insertAt(9, 4), std::out_of_range);
    EXPECT_THROW(v.insertAt(9, -1), std::out_of_range);
    EXPECT_EQ(v.last(), 3);
}

TEST(MyVector, FirstAndLastOfAnEmptyVectorThrow) {
    MyVector<std::shared_ptr<Thing>> v;
    EXPECT_THROW(v.first(), std::out_of_range);
    EXPECT_THROW(v.last(), std::out_of_range);
    EXPECT_EQ(MyVector<int>(std::vector<int>{}).size(), 0);
}

TEST(mHashtable, PutReplacesAnExistingKey) {
    mHashtable<std::string, std::shared_ptr<Thing>> map;
    auto first = std::make_shared<Thing>();
    auto second = std::make_shared<Thing>();
    map.put("12", first);
    map.put(std::string("1") + "2", second);
    EXPECT_EQ(map.size(), 1);
    EXPECT_EQ(map.get("12"), second);
    map.remove("absent");
    EXPECT_EQ(map.size(), 1);
}

TEST(mHashtable, MissingKeyAndStoredNullLookAlike) {
    mHashtable<std::string, std::shared_ptr<Thing>> map;
    map.put("empty", nullptr);
    EXPECT_EQ(map.get("missing"), nullptr);
    EXPECT_EQ(map.get("empty"), nullptr);
    // Only the size shows that the null was stored as an entry.
    EXPECT_EQ(map.size(), 1);
    map.clear();
    EXPECT_EQ(map.size(), 0);
}

}  // namespace
