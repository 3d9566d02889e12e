# Two entry points for a fresh Debian 12 machine:
#   make play   installs what is missing, builds the game and starts it
#   make test   installs what is missing, builds with sanitizers and runs every test
JOBS ?= $(shell nproc)
PLAY_DIR := build/release
TEST_DIR := build/sanitize
ARGS ?=

.PHONY: setup play test bench clean

setup:
	@bash tools/setup.sh

play: setup
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(PLAY_DIR) -j $(JOBS) --target spacegame
	./$(PLAY_DIR)/app/spacegame $(ARGS)

test: setup
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON >/dev/null
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(PLAY_DIR) -j $(JOBS)
	@for b in $(PLAY_DIR)/tools/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
