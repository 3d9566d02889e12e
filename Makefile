# Two entry points for a fresh Debian 12 machine:
#   make play   installs what is missing, builds the game and starts it
#   make test   installs what is missing, builds the optimised game and the sanitizer build,
#               runs every test (the package test packs the optimised build), then plays a
#               short headless run and a short campaign with the optimised game
#   make package  builds the Debian packages spacegame and spacegame-service in build/release
JOBS ?= $(shell nproc)
PLAY_DIR := build/release
TEST_DIR := build/sanitize
ARGS ?=

.PHONY: setup play test bench package clean

setup:
	@bash tools/setup.sh

play: setup
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(PLAY_DIR) -j $(JOBS) --target spacegame
	./$(PLAY_DIR)/app/spacegame $(ARGS)

test: setup
	@# The optimised game that make play builds links and plays too (inlining can hide a
	@# template whose definition a file never included); the package test packs it.
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(PLAY_DIR) -j $(JOBS) --target spacegame spacegame-service package_files
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON >/dev/null
	cmake --build $(TEST_DIR) -j $(JOBS)
	@# The set-up installs PostgreSQL, so its tests must find it rather than skip.
	cd $(TEST_DIR) && GAME_TESTS_NEED_POSTGRES=1 ctest --output-on-failure -j $(JOBS)
	@smoke=$$(mktemp -d) && ./$(PLAY_DIR)/app/spacegame --headless --data-dir $$smoke --seed 1 \
	  --scene ArcadeScene --autoplay --seconds 20 >$$smoke/log 2>&1 && grep -q "session ended" $$smoke/log && \
	  { echo "release game: a 20 s run played"; rm -rf $$smoke; } || { tail -20 $$smoke/log; exit 1; }
	@# A short campaign from a fresh folder with the optimised game, its table checked.
	bash tests/hub_autoplay/short_campaign_test.sh ./$(PLAY_DIR)/app/spacegame $(PLAY_DIR)/short_campaign

bench: setup
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(PLAY_DIR) -j $(JOBS)
	@for b in $(PLAY_DIR)/tools/bench/bench_*; do echo "== $$b"; $$b; done

package: setup
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(PLAY_DIR) -j $(JOBS) --target spacegame spacegame-service package_files
	cd $(PLAY_DIR) && cpack
	@ls $(PLAY_DIR)/*.deb

clean:
	rm -rf build
