# Sourced by the game's session tests. fail() counts a failure with its reason; finish() ends
# the test: exit 1 naming the folder of the logs when anything failed, else its line.
# Sourced with "GAME WORKDIR" it also sets $game and $work and empties the work folder.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {  # what passed
  if [ "$failures" -gt 0 ]; then
    echo "$failures failed; logs in $work"
    exit 1
  fi
  echo "$1"
}
if [ $# -ge 2 ]; then
  game=$1
  work=$2
  rm -rf "$work" && mkdir -p "$work"
fi
