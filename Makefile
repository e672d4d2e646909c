# The two commands players and CI use: `make play` and `make test`.
# Both install what is missing from Debian's packages first.

BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

# cmake runs make again below us; its directory chatter is noise here.
export MAKEFLAGS += --no-print-directory

.PHONY: play test soak deps release install uninstall package bench fuzz format clean

deps:
	@sh tools/install-deps

release: deps
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/release -j $(JOBS) --target tramdesk

# Ending the game with Ctrl-C or a signal is the player's choice, not a build
# failure for make to report.
play: release
	@$(BUILD)/release/tramdesk $(ARGS); status=$$?; [ $$status -lt 128 ] || status=0; exit $$status

# The game and its manual page under PREFIX; DESTDIR stages them elsewhere.
install: release
	@cmake --install $(BUILD)/release --prefix $(PREFIX)

# Removes what the last install put in place, as it listed it (give the
# same DESTDIR).
uninstall:
	@manifest=$(BUILD)/release/install_manifest.txt; \
	if [ ! -f $$manifest ]; then echo "tramdesk: nothing installed from $(BUILD)/release" >&2; exit 1; fi; \
	while IFS= read -r file || [ -n "$$file" ]; do \
	  rm -f "$(DESTDIR)$$file" && echo "Removed: $(DESTDIR)$$file"; \
	done < $$manifest; \
	rm -f $$manifest

# A Debian package, in $(BUILD)/package. Its own build directory: packing
# rewrites the install manifest, which uninstall must still find as it was.
package: deps
	@cmake -S . -B $(BUILD)/package -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/package -j $(JOBS) --target tramdesk
	@cd $(BUILD)/package && cpack -G DEB

# Every test, built twice: g++ and clang++, both with AddressSanitizer,
# UndefinedBehaviorSanitizer and warnings as errors.
test: deps
	@for cxx in g++ clang++; do \
	  dir=$(BUILD)/test-$$cxx; \
	  cmake -S . -B $$dir -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=$$cxx \
	    -DTRAMDESK_SANITIZE=ON -DTRAMDESK_WERROR=ON >/dev/null || exit 1; \
	  cmake --build $$dir -j $(JOBS) || exit 1; \
	  ctest --test-dir $$dir -j $(JOBS) --output-on-failure || exit 1; \
	done

# The long soak: SHIFTS random shifts under the sanitizers, shared out over
# JOBS processes; `make test` runs a few of them.
SHIFTS ?= 1000
soak: deps
	@dir=$(BUILD)/test-g++; \
	cmake -S . -B $$dir -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ \
	  -DTRAMDESK_SANITIZE=ON -DTRAMDESK_WERROR=ON >/dev/null || exit 1; \
	cmake --build $$dir -j $(JOBS) --target tramdesk_tests || exit 1; \
	pids=; for i in $$(seq 0 $$(($(JOBS) - 1))); do \
	  TRAMDESK_SOAK_SHIFTS=$(SHIFTS) GTEST_TOTAL_SHARDS=$(JOBS) GTEST_SHARD_INDEX=$$i \
	    $$dir/tramdesk_tests --gtest_filter='Seeds/Soak.*' --gtest_brief=1 \
	    >$$dir/soak-$$i.log 2>&1 & pids="$$pids $$!"; \
	done; \
	status=0; for pid in $$pids; do wait $$pid || status=1; done; \
	grep -h -A3 -e 'Failure' -e 'ERROR' $$dir/soak-*.log; \
	grep -h '^\[  PASSED' $$dir/soak-*.log | awk '{ n += $$4 } END { print n " shifts passed" }'; \
	exit $$status

bench: deps
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/release -j $(JOBS)
	@sh bench/run

# The libFuzzer targets under fuzz/, each run for FUZZ_SECONDS from its seeds
# in fuzz/corpus/<target>/ and what earlier runs found, in FUZZ_JOBS processes.
# A finding stops the run and is saved as $(BUILD)/fuzz/crash-*; replay it
# with `$(BUILD)/fuzz/<target> <file>`. A long run on twelve cores:
#   make fuzz FUZZ_SECONDS=1800 FUZZ_JOBS=12
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: deps
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS=-O1 -DTRAMDESK_SANITIZE=ON -DTRAMDESK_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzzers
	@for src in fuzz/*.cpp; do \
	  name=$$(basename $$src .cpp); mkdir -p $(BUILD)/fuzz/corpus-$$name; \
	  fork=; [ $(FUZZ_JOBS) -le 1 ] || fork=-fork=$(FUZZ_JOBS); \
	  seeds=; [ ! -d fuzz/corpus/$$name ] || seeds=fuzz/corpus/$$name; \
	  echo "$$name: $(FUZZ_SECONDS) s"; \
	  $(BUILD)/fuzz/$$name $$fork -max_total_time=$(FUZZ_SECONDS) -max_len=1024 \
	    -artifact_prefix=$(BUILD)/fuzz/ -print_final_stats=1 \
	    $(BUILD)/fuzz/corpus-$$name $$seeds 2>$(BUILD)/fuzz/$$name.log || \
	    { tail -40 $(BUILD)/fuzz/$$name.log; exit 1; }; \
	  grep -E '^stat::number_of_executed_units|^#[0-9]+' \
	    $(BUILD)/fuzz/$$name.log | tail -2; \
	done

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
