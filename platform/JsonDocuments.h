// Parsing the game's JSON texts, each text once while the start-up keeps what it parsed: the
// data check, the tables' readers and the engine's readers all read the same files at start.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class JsonDocuments {
public:
  using Document = std::shared_ptr<const nlohmann::json>;

  JsonDocuments() = delete;

  // `text` parsed without exceptions, as nlohmann::json::parse(text, nullptr, false) does: a
  // text that is no JSON gives a discarded value. While parsed texts are kept, a text met
  // before gives the very document parsed then.
  static Document Parse(const std::string& text);

  // From KeepParsed until ForgetParsed every parsed text is kept (the start-up); ForgetParsed
  // lets the documents go. From then on a text is parsed when first met, and a text met again
  // is kept from its second parse on: the tables that each hub and each run read anew are
  // parsed twice in a session, those read once are not kept.
  static void KeepParsed();
  static void ForgetParsed();
  // How many texts are kept now: from the start-up, and for being read again (tests).
  static size_t KeptCount();
  static size_t ReadAgainCount();
};
