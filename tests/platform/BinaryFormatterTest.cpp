/*
 * Checks that one object with string members is written as an exact sequence of records and read
 * back, and that the reader refuses streams that depart from that shape. Serialize takes a library
 * name, a class name and the members; Deserialize takes the expected class name and fills the
 * members, or returns false with an error text and leaves them as they were. The records run in a
 * fixed order: header, library, class, member values, end. Small helpers build each record by
 * hand, so the reader also meets streams that Serialize does not produce.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/BinaryFormatter.h"

namespace {

using Members = BinaryFormatter::Members;

// Taking ints lets 0xFF and 'L' stand in one braced list; each value is then cut to a single byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Pieces of a stream, spelled out from the format's record layouts, for streams that
// another writer could produce.
std::string I32(int32_t v) {
  // Going through unsigned keeps the sign out of the shifts. The lowest byte comes first: 2 gives
  // 02 00 00 00 and -1 gives FF FF FF FF.
  uint32_t u = static_cast<uint32_t>(v);
  return Bytes({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
}
std::string Short(const std::string& text) {  // length prefix of one byte, for texts under 128
  // A size of 128 or more would set the top bit, which in this format says that another length
  // byte follows.
  return static_cast<char>(text.size()) + text;
}
// After the kind byte come the root object id 1, the header id -1 and the version 1.0. The root id
// is the one ClassRecord gives its object.
const std::string kHeader = Bytes({0x00}) + I32(1) + I32(-1) + I32(1) + I32(0);
const std::string kLibrary = Bytes({0x0C}) + I32(2) + Short("GameData");
// The ids are fixed to fit the other pieces: the object is 1 as in kHeader, the library 2 as in
// kLibrary. All names come first, then one type byte for each member, then the library id.
std::string ClassRecord(const std::string& name, const std::vector<std::string>& members) {
  std::string s = Bytes({0x05}) + I32(1) + Short(name) + I32(static_cast<int32_t>(members.size()));
  for (const std::string& m : members) s += Short(m);
  for (size_t i = 0; i < members.size(); ++i) s += Bytes({0x01});
  return s + I32(2);
}
std::string StringRecord(int32_t id, const std::string& value) { return Bytes({0x06}) + I32(id) + Short(value); }
const std::string kEnd = Bytes({0x0B});

TEST(BinaryFormatter, WritesTheFormatByteForByte) {
  const std::string expected = Bytes({
      0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // header: root id 1, header id -1
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        // version 1.0
      0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 'L',               // library 2 "L"
      0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C',               // class, object 1, "C"
      0x02, 0x00, 0x00, 0x00, 0x01, 'a', 0x02, 'b', 'b',     // two members "a", "bb"
      0x01, 0x01, 0x02, 0x00, 0x00, 0x00,                    // both String, library 2
      0x06, 0x03, 0x00, 0x00, 0x00, 0x01, 'v',               // string 3 "v"
      0x06, 0x04, 0x00, 0x00, 0x00, 0x00,                    // string 4 ""
      0x0B,                                                  // end
  });
  // String ids carry on after object 1 and library 2, so the values get 3 and 4. An empty value
  // still has a record and an id of its own.
  EXPECT_EQ(BinaryFormatter::Serialize("L", "C", {{"a", "v"}, {"bb", ""}}), expected);
}

TEST(BinaryFormatter, LengthPrefixUsesSevenBitGroups) {
  // 200 = 0b1'1001000: low group 0x48 with the continuation bit, then 0x01.
  const std::string value(200, 'x');
  const std::string bytes = BinaryFormatter::Serialize("L", "C", {{"m", value}});
  const std::string tail = Bytes({0x06, 0x03, 0x00, 0x00, 0x00, 0xC8, 0x01}) + value + kEnd;
  // Guards the subtraction below, which would wrap round for a stream shorter than the tail.
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

  // 16384 needs three bytes: 0x80 0x80 0x01.
  const std::string big(16384, 'y');
  const std::string bigBytes = BinaryFormatter::Serialize("L", "C", {{"m", big}});
  // 16384 is 2^14, the smallest length that no longer fits two groups of seven bits, whose largest
  // value is 16383.
  EXPECT_NE(bigBytes.find(Bytes({0x06, 0x03, 0x00, 0x00, 0x00, 0x80, 0x80, 0x01}) + big), std::string::npos);
}

TEST(BinaryFormatter, RoundTrip) {
  const std::string library = "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // Covers an empty value, one long enough for a three-byte length, text beyond ASCII, raw bytes,
  // two members of equal value, and no members. The raw bytes are given with their length 3,
  // because a plain C string would end at the leading zero.
  const std::vector<Members> cases = {
      {{"playerLocalData", "AbC-_.xyz019"}},
      {{"playerLocalData", ""}},
      {{"playerLocalData", std::string(100000, 'q')}},
      {{"name", "Zoë ✓"}, {"other", std::string("\0\x01\xff", 3)}, {"same", "Zoë ✓"}},
      {},
  };
  for (const Members& members : cases) {
    const std::string bytes = BinaryFormatter::Serialize(library, "LocalData", members);
    Members back;
    std::string error;
    ASSERT_TRUE(BinaryFormatter::Deserialize(bytes, "LocalData", back, error)) << error;
    EXPECT_EQ(back, members);
  }
}

TEST(BinaryFormatter, AcceptsNullsAndReferencesFromOtherWriters) {
  // The records fill the six members exactly: a string, a null and a reference take one each, then
  // the two null runs take 2 and 1.
  const std::string stream = kHeader + kLibrary + ClassRecord("LocalData", {"a", "b", "c", "d", "e", "f"}) +
                             StringRecord(7, "first") +  // any object id
                             Bytes({0x0A}) +              // ObjectNull
                             Bytes({0x09}) + I32(7) +     // MemberReference to "first"
                             Bytes({0x0D, 0x02}) +        // ObjectNullMultiple256, two members
                             Bytes({0x0E}) + I32(1) +     // ObjectNullMultiple, one member
                             kEnd;
  Members members;
  std::string error;
  ASSERT_TRUE(BinaryFormatter::Deserialize(stream, "LocalData", members, error)) << error;
  // A null reads as an empty string, so the caller cannot tell the two apart.
  const Members expected = {{"a", "first"}, {"b", ""}, {"c", "first"}, {"d", ""}, {"e", ""}, {"f", ""}};
  EXPECT_EQ(members, expected);
}

TEST(BinaryFormatter, RefusesEveryTruncation) {
  const std::string good = BinaryFormatter::Serialize("L", "LocalData", {{"playerLocalData", "save"}});
  // Tries each proper prefix, starting with the empty stream. The full length is left out, since
  // that stream is valid.
  for (size_t n = 0; n < good.size(); ++n) {
    // Starts with a member in place, so that a failed read which cleared or added to the list
    // would show.
    Members members = {{"kept", "kept"}};
    std::string error;
    EXPECT_FALSE(BinaryFormatter::Deserialize(good.substr(0, n), "LocalData", members, error)) << n;
    EXPECT_FALSE(error.empty()) << n;
    EXPECT_EQ(members, (Members{{"kept", "kept"}})) << "members are changed only on success";
  }
}

TEST(BinaryFormatter, RefusesAnythingOutsideTheStoredShape) {
  const std::string cls = ClassRecord("LocalData", {"playerLocalData"});
  const std::string value = StringRecord(3, "save");
  // `error` is a fragment looked for in the message, so a case passes only when the stream is
  // refused for the intended reason, not merely refused.
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // Some of the numbers: length 0x7F claims 127 bytes where five are left. The prefix FF FF FF FF
  // 0F decodes to 2^32 - 1, past the 31 bits allowed. A null run of 2 meets a class with one
  // member. The system class case swaps only the kind byte, 5 for 4, and keeps the rest of the
  // class record.
  const Case cases[] = {
      {"wrong class name", kHeader + kLibrary + ClassRecord("Exploit", {"playerLocalData"}) + value + kEnd,
       "wrong class name"},
      {"header not first", kLibrary + kHeader + cls + value + kEnd, "header"},
      {"other version", Bytes({0x00}) + I32(1) + I32(-1) + I32(2) + I32(0) + kLibrary + cls + value + kEnd,
       "version"},
      {"no library", kHeader + cls + value + kEnd, "library"},
      {"system class record", kHeader + kLibrary + Bytes({0x04}) + cls.substr(1) + value + kEnd, "record"},
      {"member of primitive type",
       kHeader + kLibrary + Bytes({0x05}) + I32(1) + Short("LocalData") + I32(1) + Short("m") + Bytes({0x00, 0x08}) +
           I32(2) + Bytes({0x08, 0x08}) + I32(5) + kEnd,
       "other than String"},
      {"member of object type",
       kHeader + kLibrary + Bytes({0x05}) + I32(1) + Short("LocalData") + I32(1) + Short("m") + Bytes({0x02}) + I32(2) +
           value + kEnd,
       "other than String"},
      {"string length beyond the end", kHeader + kLibrary + cls + Bytes({0x06}) + I32(3) + Bytes({0x7F}) + "save" + kEnd,
       "beyond the end"},
      {"length prefix over 31 bits",
       kHeader + kLibrary + cls + Bytes({0x06}) + I32(3) + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) + kEnd, "out of range"},
      {"negative member count", kHeader + kLibrary + Bytes({0x05}) + I32(1) + Short("LocalData") + I32(-1) + kEnd,
       "member count"},
      {"member count beyond the end", kHeader + kLibrary + Bytes({0x05}) + I32(1) + Short("LocalData") + I32(1000000) + kEnd,
       "member count"},
      {"class record as a value", kHeader + kLibrary + cls + cls + value + kEnd, "record kind 5"},
      {"reference to an unknown string", kHeader + kLibrary + cls + Bytes({0x09}) + I32(3) + kEnd, "unknown string"},
      {"nulls for more members than there are", kHeader + kLibrary + cls + Bytes({0x0D, 0x02}) + kEnd, "null count"},
      {"a value record too many", kHeader + kLibrary + cls + value + value + kEnd, "record kind 6"},
      {"a record after the end", kHeader + kLibrary + cls + value + kEnd + value, "after the end"},
      {"a byte after the end", kHeader + kLibrary + cls + value + kEnd + Bytes({0x00}), "after the end"},
      {"no end", kHeader + kLibrary + cls + value, "truncated"},
  };
  for (const Case& c : cases) {
    Members members;
    std::string error;
    EXPECT_FALSE(BinaryFormatter::Deserialize(c.bytes, "LocalData", members, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(members.empty()) << c.what;
  }
  // The well-formed version of the same pieces reads, so each refusal above is for its one fault.
  Members members;
  std::string error;
  EXPECT_TRUE(BinaryFormatter::Deserialize(kHeader + kLibrary + cls + value + kEnd, "LocalData", members, error)) << error;
}

}  // namespace
