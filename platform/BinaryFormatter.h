// Our writer and strict reader of the MS-NRBF binary object format, for the one shape the
// game stores: a single root object of a class whose members are all strings.
#pragma once
#include <string>
#include <utility>
#include <vector>

// The stream the writer produces, in order: the serialisation header (root id 1, header
// id -1, version 1.0), one library record (id 2), the class record with members and types
// (object id 1, every member of binary type String, library id 2), one string record per
// member value (ids 3, 4, ...), and the end of the message. Strings are UTF-8 bytes behind
// the format's 7-bit variable length prefix.
//
// The reader accepts that stream and nothing wider: the header first, one library record,
// the class record, one value per member, the end, and no byte after it. A member value may
// also be a null (ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple, read as the empty
// text) or a MemberReference to a string record seen earlier in the same stream, as other
// writers produce. Object ids and the library's name are not checked. Every length is
// bounded by the bytes left; no type is ever built from the stream's names.
class BinaryFormatter {
public:
  using Members = std::vector<std::pair<std::string, std::string>>;

  // The bytes of one object of `className` from library `libraryName` holding the members
  // in order. Empty (and logged) only if a text is longer than the format can carry.
  static std::string Serialize(const std::string& libraryName, const std::string& className,
                               const Members& stringMembers);

  // Reads a stream of the shape above whose class is `expectedClassName`. On success fills
  // `members` (names and values, in stream order) and returns true; otherwise leaves
  // `members` untouched, sets `error` and returns false.
  static bool Deserialize(const std::string& bytes, const std::string& expectedClassName, Members& members,
                          std::string& error);
};
