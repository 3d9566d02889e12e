#include "platform/JsonDocuments.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

struct Kept {
  std::mutex mutex;
  bool keeping = false;
  std::unordered_map<std::string, JsonDocuments::Document> byText;
  // After the start-up: what each text hashed to when it was first parsed, and the texts
  // parsed again since, kept for good (the tables each hub and each run read anew).
  std::unordered_set<size_t> metOnce;
  std::unordered_map<std::string, JsonDocuments::Document> readAgain;
};

Kept& K() {
  static Kept kept;
  return kept;
}

JsonDocuments::Document ParseNow(const std::string& text) {
  return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text, nullptr, false));
}

}  // namespace

JsonDocuments::Document JsonDocuments::Parse(const std::string& text) {
  Kept& k = K();
  bool keepAgain = false;
  {
    std::lock_guard<std::mutex> lock(k.mutex);
    if (k.keeping) {
      if (const auto it = k.byText.find(text); it != k.byText.end()) return it->second;
    } else {
      if (const auto it = k.readAgain.find(text); it != k.readAgain.end()) return it->second;
      keepAgain = !k.metOnce.insert(std::hash<std::string>()(text)).second;
    }
  }
  // Parsed outside the lock; two threads parsing the same text keep the first one stored.
  Document parsed = ParseNow(text);
  std::lock_guard<std::mutex> lock(k.mutex);
  if (k.keeping) return k.byText.emplace(text, std::move(parsed)).first->second;
  if (keepAgain) return k.readAgain.emplace(text, std::move(parsed)).first->second;
  return parsed;
}

void JsonDocuments::KeepParsed() {
  std::lock_guard<std::mutex> lock(K().mutex);
  K().keeping = true;
}

void JsonDocuments::ForgetParsed() {
  std::unordered_map<std::string, Document> gone, goneAgain;
  {
    std::lock_guard<std::mutex> lock(K().mutex);
    K().keeping = false;
    gone.swap(K().byText);
    goneAgain.swap(K().readAgain);
    K().metOnce.clear();
  }
}

size_t JsonDocuments::KeptCount() {
  std::lock_guard<std::mutex> lock(K().mutex);
  return K().byText.size();
}

size_t JsonDocuments::ReadAgainCount() {
  std::lock_guard<std::mutex> lock(K().mutex);
  return K().readAgain.size();
}
