/*
 * Writes and reads one object whose members are all strings, as a binary stream of records:
 * header, library, class with member names and types, values, end mark. Serialize puts them out in
 * that order, and Deserialize takes them back through one Reader, which keeps the position and
 * reports the first failure. Names and values are matched by position alone, so both sides must
 * keep the same order.
 */
#include "platform/BinaryFormatter.h"

#include <cstdint>
#include <limits>
#include <map>

#include "platform/Log.h"

namespace {

// Record kinds of the format that this file uses.
enum Record : uint8_t {
  kHeader = 0x00,
  kClassWithMembersAndTypes = 0x05,
  kBinaryObjectString = 0x06,
  kMemberReference = 0x09,
  kObjectNull = 0x0A,
  kMessageEnd = 0x0B,
  kBinaryLibrary = 0x0C,
  kObjectNullMultiple256 = 0x0D,
  kObjectNullMultiple = 0x0E,
};
constexpr uint8_t kBinaryTypeString = 1;
// Ids must differ within a stream: the object takes 1, the library 2, and the values count up from
// 3.
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstValueId = 3;

// Lowest byte first, whatever the machine's own order: 258 is written as 02 01 00 00.
void PutInt32(std::string& out, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

// The length goes first, seven bits to a byte, lowest bits first, with the top bit set when more
// follow: 300 becomes AC 02. An empty text still writes one zero byte. A text too long for an
// int32 length writes nothing and returns false.
bool PutString(std::string& out, const std::string& text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  uint32_t length = static_cast<uint32_t>(text.size());
  do {
    uint8_t byte = length & 0x7Fu;
    length >>= 7;
    if (length != 0) byte |= 0x80u;
    out += static_cast<char>(byte);
  } while (length != 0);
  out += text;
  return true;
}

// Reads the stream front to back; every read is checked against the bytes left.
class Reader {
public:
  // Keeps references only, so the bytes and the error text must outlive the reader.
  Reader(const std::string& bytes, std::string& error) : bytes_(bytes), error_(error) {}

  size_t Position() const { return pos_; }
  // Cannot wrap around, since pos_ moves only after a check against the bytes left.
  size_t Left() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  bool Byte(uint8_t& out) {
    if (Left() < 1) return Truncated();
    out = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }

  bool Int32(int32_t& out) {
    if (Left() < 4) return Truncated();
    uint32_t v = 0;
    // The cast to uint8_t comes first, or a byte of 0x80 and above could spread its sign over the
    // higher bits.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    out = static_cast<int32_t>(v);
    return true;
  }

  bool String(std::string& out) {
    const size_t start = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t byte = 0;
      if (!Byte(byte)) return false;
      // Four bytes give 28 bits, so the fifth may add three more, up to the int32 maximum. The
      // test also refuses a continuation bit there, which ends the loop at five bytes.
      if (i == 4 && byte > 0x07u) return Fail("string length out of range at byte ", start);
      length |= static_cast<uint32_t>(byte & 0x7Fu) << (7 * i);
      if ((byte & 0x80u) == 0) break;
    }
    // Tested before the copy, so a false length cannot cause a large allocation.
    if (length > Left()) return Fail("string length beyond the end of the stream at byte ", start);
    out.assign(bytes_, pos_, length);
    pos_ += length;
    return true;
  }

  // Returns false so that callers can fail in one statement. The message must end ready for the
  // position, as in "at byte ".
  bool Fail(const std::string& what, size_t at) {
    error_ = what + std::to_string(at);
    return false;
  }

private:
  bool Truncated() { return Fail("truncated stream at byte ", pos_); }

  const std::string& bytes_;
  std::string& error_;
  size_t pos_ = 0;
};

bool ReadHeader(Reader& in) {
  uint8_t kind = 0;
  if (!in.Byte(kind)) return false;
  if (kind != kHeader) return in.Fail("stream does not start with the serialisation header at byte ", 0);
  int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) return false;
  // The version starts at byte 9, after the one-byte kind and two four-byte ids. Those ids are
  // read but not compared.
  if (major != 1 || minor != 0) return in.Fail("unsupported format version at byte ", 9);
  return true;
}

bool ReadLibrary(Reader& in) {
  const size_t at = in.Position();
  uint8_t kind = 0;
  if (!in.Byte(kind)) return false;
  if (kind != kBinaryLibrary) return in.Fail("expected the library record at byte ", at);
  int32_t id = 0;
  std::string name;
  // The id and the name are read to move past them; neither is compared with anything.
  return in.Int32(id) && in.String(name);
}

bool ReadClass(Reader& in, const std::string& expectedClassName, std::vector<std::string>& names,
               std::string& error) {
  const size_t at = in.Position();
  uint8_t kind = 0;
  if (!in.Byte(kind)) return false;
  if (kind != kClassWithMembersAndTypes) return in.Fail("expected the class record at byte ", at);
  int32_t objectId = 0, count = 0;
  std::string className;
  if (!in.Int32(objectId) || !in.String(className) || !in.Int32(count)) return false;
  if (className != expectedClassName) {
    // Written straight to the error text, because this message names the classes and not a
    // position.
    error = "wrong class name \"" + className + "\", expected \"" + expectedClassName + "\"";
    return false;
  }
  // Each member needs at least a one-byte name and a one-byte type.
  if (count < 0 || static_cast<size_t>(count) > in.Left() / 2)
    return in.Fail("member count out of range at byte ", in.Position() - 4);
  // The names come first, all together, then one type byte for each in the same order.
  names.resize(static_cast<size_t>(count));
  for (std::string& name : names)
    if (!in.String(name)) return false;
  for (int32_t i = 0; i < count; ++i) {
    const size_t typeAt = in.Position();
    uint8_t type = 0;
    if (!in.Byte(type)) return false;
    if (type != kBinaryTypeString) return in.Fail("member of a type other than String at byte ", typeAt);
  }
  int32_t libraryId = 0;
  return in.Int32(libraryId);
}

// The caller sizes values to the member count, and the loop ends when each has its value. One
// record may fill several, so next counts values and not records.
bool ReadValues(Reader& in, std::vector<std::string>& values) {
  std::map<int32_t, std::string> strings;  // string records by object id, for references
  size_t next = 0;
  while (next < values.size()) {
    const size_t at = in.Position();
    uint8_t kind = 0;
    if (!in.Byte(kind)) return false;
    switch (kind) {
      case kBinaryObjectString: {
        int32_t id = 0;
        if (!in.Int32(id) || !in.String(values[next])) return false;
        // Remembered for later references; if an id comes twice, the first text stays.
        strings.emplace(id, values[next]);
        ++next;
        break;
      }
      case kMemberReference: {
        int32_t id = 0;
        if (!in.Int32(id)) return false;
        auto found = strings.find(id);
        // Only strings already read can be referred to. If the first value is string 3, a later
        // reference to 3 copies its text, while one to a string further on fails.
        if (found == strings.end()) return in.Fail("reference to an unknown string at byte ", at);
        values[next++] = found->second;
        break;
      }
      // A null is read as an empty text, so the two can't be told apart afterwards.
      case kObjectNull:
        values[next++].clear();
        break;
      case kObjectNullMultiple256:
      case kObjectNullMultiple: {
        int32_t count = 0;
        if (kind == kObjectNullMultiple256) {
          uint8_t small = 0;
          if (!in.Byte(small)) return false;
          count = small;
        } else if (!in.Int32(count)) {
          return false;
        }
        // A run of nulls may not pass the last member: with five members and three filled, a count
        // of 3 is refused. The test for less than 1 comes before the cast, which would make a
        // negative count huge.
        if (count < 1 || static_cast<size_t>(count) > values.size() - next)
          return in.Fail("null count out of range at byte ", at);
        for (int32_t i = 0; i < count; ++i) values[next++].clear();
        break;
      }
      default:
        return in.Fail("unexpected record kind " + std::to_string(kind) + " at byte ", at);
    }
  }
  return true;
}

}  // namespace

std::string BinaryFormatter::Serialize(const std::string& libraryName, const std::string& className,
                                       const Members& stringMembers) {
  // Leaves room for the value ids, which start at 3 and must fit an int32.
  if (stringMembers.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() - kFirstValueId)) {
    Log::Error("BinaryFormatter: too many members");
    return {};
  }
  std::string out;
  size_t reserve = 64 + libraryName.size() + className.size();
  // The 16 covers a member's largest overhead: two length prefixes of up to 5 bytes, a type byte,
  // a record kind and a 4-byte id.
  for (const auto& [name, value] : stringMembers) reserve += name.size() + value.size() + 16;
  out.reserve(reserve);

  out += static_cast<char>(kHeader);
  PutInt32(out, kRootId);
  PutInt32(out, kHeaderId);
  PutInt32(out, 1);
  PutInt32(out, 0);

  // Collects failures from each text, so one test at the end discards the whole stream rather than
  // returning part of it.
  bool ok = true;
  out += static_cast<char>(kBinaryLibrary);
  PutInt32(out, kLibraryId);
  ok &= PutString(out, libraryName);

  out += static_cast<char>(kClassWithMembersAndTypes);
  // The same id as the root named in the header, which marks this object as the one the stream
  // holds.
  PutInt32(out, kRootId);
  ok &= PutString(out, className);
  PutInt32(out, static_cast<int32_t>(stringMembers.size()));
  for (const auto& member : stringMembers) ok &= PutString(out, member.first);
  for (size_t i = 0; i < stringMembers.size(); ++i) out += static_cast<char>(kBinaryTypeString);
  PutInt32(out, kLibraryId);

  int32_t id = kFirstValueId;
  // Each value gets its own record and id, even when two texts are equal; references are read but
  // not written here.
  for (const auto& member : stringMembers) {
    out += static_cast<char>(kBinaryObjectString);
    PutInt32(out, id++);
    ok &= PutString(out, member.second);
  }
  out += static_cast<char>(kMessageEnd);

  if (!ok) {
    Log::Error("BinaryFormatter: a text is too long to serialise");
    return {};
  }
  return out;
}

// Fills members only after the whole stream has been accepted; on failure they keep what they held
// and error says why.
bool BinaryFormatter::Deserialize(const std::string& bytes, const std::string& expectedClassName, Members& members,
                                  std::string& error) {
  error.clear();
  Reader in(bytes, error);
  std::vector<std::string> names;
  if (!ReadHeader(in) || !ReadLibrary(in) || !ReadClass(in, expectedClassName, names, error)) return false;
  std::vector<std::string> values(names.size());
  if (!ReadValues(in, values)) return false;
  const size_t endAt = in.Position();
  uint8_t kind = 0;
  if (!in.Byte(kind)) return false;
  if (kind != kMessageEnd) return in.Fail("unexpected record kind " + std::to_string(kind) + " at byte ", endAt);
  // The end mark must be the last byte, so a valid message with something appended is refused.
  if (!in.AtEnd()) return in.Fail("bytes after the end of the message at byte ", in.Position());

  Members result;
  result.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) result.emplace_back(std::move(names[i]), std::move(values[i]));
  members = std::move(result);
  return true;
}
