#include "platform/JsonDocuments.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Kept {
  std::mutex mutex;
  bool keeping = false;
  std::unordered_map<std::string, JsonDocuments::Document> byText;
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
  {
    std::lock_guard<std::mutex> lock(k.mutex);
    if (!k.keeping) return ParseNow(text);
    if (const auto it = k.byText.find(text); it != k.byText.end()) return it->second;
  }
  // Parsed outside the lock; two threads parsing the same text keep the first one stored.
  Document parsed = ParseNow(text);
  std::lock_guard<std::mutex> lock(k.mutex);
  if (!k.keeping) return parsed;
  return k.byText.emplace(text, std::move(parsed)).first->second;
}

void JsonDocuments::KeepParsed() {
  std::lock_guard<std::mutex> lock(K().mutex);
  K().keeping = true;
}

void JsonDocuments::ForgetParsed() {
  std::unordered_map<std::string, Document> gone;
  {
    std::lock_guard<std::mutex> lock(K().mutex);
    K().keeping = false;
    gone.swap(K().byText);
  }
}

size_t JsonDocuments::KeptCount() {
  std::lock_guard<std::mutex> lock(K().mutex);
  return K().byText.size();
}
