/*
 * Converts the registry's objective flags and best results to and from text, with '+' between
 * records and '-' between a record's parts. Both writers build a list of records and hand it to
 * JoinRecords. Both readers go through ForEachRecord, which finds the mission a record names and
 * passes it on with the record's parts. Reading changes the given missions in place, and a mission
 * without a record keeps what it had.
 */
#include "hub/MissionStrings.h"

#include "core/TextSplit.h"
#include "platform/Log.h"
#include "platform/Numerics.h"

namespace {

// The result points into `missions`, so it holds only while that vector is not resized.
MissionDetails* Find(std::vector<MissionDetails>& missions, const std::string& name) {
  for (MissionDetails& m : missions)
    if (m.missionName == name) return &m;
  return nullptr;
}

std::string JoinRecords(const std::vector<std::string>& records) {
  std::string joined;
  for (const std::string& r : records) {
    if (!joined.empty()) joined += '+';
    joined += r;
  }
  return joined;
}

// The records of a mission string with the mission each names; empty records (a new save
// has none at all) are passed over, unknown missions are reported.
template <class Fn>
void ForEachRecord(const std::string& text, std::vector<MissionDetails>& missions, const char* what, Fn fn) {
  if (text.empty()) return;
  for (const std::string& record : SplitText(text, '+')) {
    if (record.empty()) continue;
    const std::vector<std::string> parts = SplitText(record, '-');
    // Part 0 is the name and must match exactly, so a mission name may contain neither '-' nor
    // '+'.
    MissionDetails* mission = Find(missions, parts[0]);
    if (!mission) {
      Log::Warn("MissionTracker: the saved ", what, " names the mission '", parts[0],
                "', which the game no longer has; it is dropped");
      continue;
    }
    fn(*mission, parts);
  }
}

}  // namespace

std::string MissionStrings::WriteProgress(const std::vector<MissionDetails>& missions) {
  std::vector<std::string> records;
  for (const MissionDetails& m : missions) {
    std::string record = m.missionName;
    // The objectives, not the stored flags, set how many flags are written: three objectives with
    // stored flags {true} give "-1-0-0".
    for (size_t k = 0; k < m.missionObjectives.size(); ++k)
      record += k < m.objectivesSuccess.size() && m.objectivesSuccess[k] ? "-1" : "-0";
    records.push_back(record);
  }
  return JoinRecords(records);
}

std::string MissionStrings::WriteBestScores(const std::vector<MissionDetails>& missions) {
  std::vector<std::string> records;
  for (const MissionDetails& m : missions)
    records.push_back(m.missionName + "-" + Numerics::FormatInt(m.missionBestScore) + "-" +
                      Numerics::FormatInt(m.missionBestDistance));
  return JoinRecords(records);
}

void MissionStrings::ReadProgress(const std::string& text, std::vector<MissionDetails>& missions) {
  ForEachRecord(text, missions, "progress", [](MissionDetails& m, const std::vector<std::string>& parts) {
    const size_t objectives = m.missionObjectives.size();
    // Sized first so that every index written below exists; flags already held survive and new
    // ones start unmet.
    m.objectivesSuccess.resize(objectives, false);
    // The name takes one part: "YIR01-1-0" splits into three parts and so carries two flags.
    const size_t flags = parts.size() - 1;
    if (flags != objectives)
      Log::Warn("MissionTracker: the saved progress of ", m.missionName, " has ", flags, " objective flags for ",
                objectives, " objectives; ", flags < objectives ? "the missing ones stay unmet" : "the extra ones are dropped");
    // Stops at the shorter of the two lists, so a missing flag is not read and an extra one has no
    // slot to fill.
    for (size_t k = 0; k < objectives && k + 1 < parts.size(); ++k) {
      const std::string& flag = parts[k + 1];
      if (flag == "1" || flag == "0")
        m.objectivesSuccess[k] = flag == "1";
      else
        Log::Warn("MissionTracker: the saved progress of ", m.missionName, " has '", flag, "' for objective ", k,
                  "; it keeps its value");
    }
  });
}

void MissionStrings::ReadBestScores(const std::string& text, std::vector<MissionDetails>& missions) {
  ForEachRecord(text, missions, "best scores", [](MissionDetails& m, const std::vector<std::string>& parts) {
    if (parts.size() != 3)
      Log::Warn("MissionTracker: the saved best results of ", m.missionName, " have ", parts.size() - 1,
                " numbers instead of 2");
    int value = 0;
    // The number is parsed into `value` and copied only on success, so a bad part cannot disturb
    // the stored result. "YIR01-1520" sets the score to 1520 and leaves the distance alone.
    auto read = [&](size_t index, int& into, const char* what) {
      if (index < parts.size() && Numerics::TryParseInt(parts[index], value))
        into = value;
      else
        Log::Warn("MissionTracker: the saved best ", what, " of ", m.missionName, " is unreadable; it keeps ", into);
    };
    read(1, m.missionBestScore, "score");
    read(2, m.missionBestDistance, "distance");
  });
}
