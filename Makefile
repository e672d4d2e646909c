# `make` builds the game, `make play` plays it, `make test` runs every test.
# Each installs what is missing from Debian's packages first, and only what
# it needs: the game alone takes a compiler, CMake and ncursesw.

BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
# The build `make install` and `make uninstall` refer to.
RELEASE ?= $(BUILD)/release

# cmake runs make again below us; its directory chatter is noise here.
export MAKEFLAGS += --no-print-directory

.PHONY: all play test soak deps release install uninstall package bench fuzz format clean

all: release

# What the tests, the benchmarks and the fuzzers need besides the game.
deps:
	@sh tools/install-deps test

# The game without the tests, so neither GoogleTest nor Google Benchmark is
# needed.
release:
	@sh tools/install-deps game
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target tramdesk

# Ending the game with Ctrl-C or a signal is the player's choice, not a build
# failure for make to report.
play: release
	@$(RELEASE)/tramdesk $(ARGS); status=$$?; [ $$status -lt 128 ] || status=0; exit $$status

# The game in PREFIX/bin and its manual page; DESTDIR stages them elsewhere.
install: release
	@DESTDIR="$(DESTDIR)" sh tools/installed install "$(RELEASE)" "$(PREFIX)"

# Removes what the last install put in place, inside the DESTDIR it went to;
# a file that a Debian package owns stays unless FORCE=1.
uninstall:
	@DESTDIR="$(DESTDIR)" FORCE="$(FORCE)" sh tools/installed uninstall "$(RELEASE)"

# The Debian package, built by debhelper from debian/ in a copy of the
# sources, since dpkg-buildpackage writes its results beside the source tree.
# Leaves the .deb alone in $(BUILD)/package; the build's log and compile
# commands beside it. DEB_BUILD_OPTIONS given to make adds to the parallel
# build and the missing debug package: debian/rules is a makefile too, and
# would take the command line's value whole from MAKEFLAGS.
package:
	@sh tools/install-deps package
	@rm -rf $(BUILD)/package $(BUILD)/package-build
	@mkdir -p $(BUILD)/package $(BUILD)/package-build/tramdesk
	@tar -c --exclude=./.git --exclude=./build --exclude='./build-*' --exclude='./$(patsubst $(CURDIR)/%,%,$(BUILD))' . | \
	  tar -x -C $(BUILD)/package-build/tramdesk
	@echo "Building the package (log: $(BUILD)/package.log)"
	@cd $(BUILD)/package-build/tramdesk && \
	  env -u MAKEFLAGS -u MFLAGS -u MAKEOVERRIDES -u MAKELEVEL \
	  DEB_BUILD_OPTIONS="parallel=$(JOBS) noautodbgsym $(DEB_BUILD_OPTIONS)" \
	  dpkg-buildpackage -us -uc -b >../../package.log 2>&1 || { tail -40 ../../package.log; exit 1; }
	@mv $(BUILD)/package-build/*.deb $(BUILD)/package/
	@cp $(BUILD)/package-build/tramdesk/obj-*/compile_commands.json \
	  $(BUILD)/package-compile_commands.json
	@rm -rf $(BUILD)/package-build
	@ls $(BUILD)/package/*.deb

# Every test, built twice: g++ and clang++, both with AddressSanitizer,
# UndefinedBehaviorSanitizer and warnings as errors.
# The package is built first: its tests check the .deb.
test: deps
	@$(MAKE) package
	@for cxx in g++ clang++; do \
	  dir=$(BUILD)/test-$$cxx; \
	  cmake -S . -B $$dir -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=$$cxx -DBUILD_TESTING=ON \
	    -DTRAMDESK_SANITIZE=ON -DTRAMDESK_WERROR=ON >/dev/null || exit 1; \
	  cmake --build $$dir -j $(JOBS) || exit 1; \
	  TRAMDESK_PACKAGE_DIR=$(abspath $(BUILD)/package) \
	    ctest --test-dir $$dir -j $(JOBS) --output-on-failure || exit 1; \
	done

# The long soak: SHIFTS random shifts under the sanitizers, shared out over
# JOBS processes, then the paths of the rules they walked, each counted;
# `make test` runs a few of them.
SHIFTS ?= 1000
soak: deps
	@dir=$(BUILD)/test-g++; \
	cmake -S . -B $$dir -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ -DBUILD_TESTING=ON \
	  -DTRAMDESK_SANITIZE=ON -DTRAMDESK_WERROR=ON >/dev/null || exit 1; \
	cmake --build $$dir -j $(JOBS) --target tramdesk_soak_tests || exit 1; \
	pids=; for i in $$(seq 0 $$(($(JOBS) - 1))); do \
	  TRAMDESK_SOAK_SHIFTS=$(SHIFTS) GTEST_TOTAL_SHARDS=$(JOBS) GTEST_SHARD_INDEX=$$i \
	    $$dir/tramdesk_soak_tests --gtest_filter='Seeds/Soak.*' --gtest_brief=1 \
	    >$$dir/soak-$$i.log 2>&1 & pids="$$pids $$!"; \
	done; \
	status=0; for pid in $$pids; do wait $$pid || status=1; done; \
	grep -h -A3 -e 'Failure' -e 'ERROR' $$dir/soak-*.log; \
	grep -h '^\[  PASSED' $$dir/soak-*.log | awk '{ n += $$4 } END { print n " shifts passed" }'; \
	test $$status = 0 || exit 1; \
	TRAMDESK_SOAK_SHIFTS=$(SHIFTS) $$dir/tramdesk_soak_tests --gtest_filter='SoakReached.*' \
	  --gtest_brief=1 >$$dir/reached.log 2>&1; status=$$?; \
	grep -v -e '^\[' -e '^Running main' $$dir/reached.log; \
	exit $$status

bench: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@sh bench/run

# The libFuzzer targets under fuzz/, each run for FUZZ_SECONDS from its seeds
# in fuzz/corpus/<target>/ and what earlier runs found, in FUZZ_JOBS processes.
# What a run finds is kept for the next in FUZZ_CORPUS/<target>, outside the
# source tree (and out of reach of `make clean`) unless FUZZ_CORPUS says otherwise.
# A finding is saved as $(BUILD)/fuzz/crash-* (or leak-*, timeout-*, oom-*)
# and fails the run, also in fork mode, where libFuzzer itself goes on and
# exits 0; replay it with `$(BUILD)/fuzz/<target> <file>`. A long run on twelve cores:
#   make fuzz FUZZ_SECONDS=1800 FUZZ_JOBS=12
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_CORPUS ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/tramdesk/fuzz
fuzz: deps
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS=-O1 -DTRAMDESK_SANITIZE=ON -DTRAMDESK_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzzers
	@for src in fuzz/*.cpp; do \
	  name=$$(basename $$src .cpp); corpus="$(FUZZ_CORPUS)/$$name"; mkdir -p "$$corpus"; \
	  fork=; [ $(FUZZ_JOBS) -le 1 ] || fork=-fork=$(FUZZ_JOBS); \
	  seeds=; [ ! -d fuzz/corpus/$$name ] || seeds=fuzz/corpus/$$name; \
	  echo "$$name: $(FUZZ_SECONDS) s, going on from the $$(ls "$$corpus" | wc -l) inputs kept in $$corpus"; \
	  before=$$(ls $(BUILD)/fuzz | grep -cE '^(crash|leak|timeout|oom)-'); \
	  $(BUILD)/fuzz/$$name $$fork -max_total_time=$(FUZZ_SECONDS) -max_len=1024 \
	    -artifact_prefix=$(BUILD)/fuzz/ -print_final_stats=1 \
	    "$$corpus" $$seeds 2>$(BUILD)/fuzz/$$name.log || \
	    { tail -40 $(BUILD)/fuzz/$$name.log; exit 1; }; \
	  if [ $$(ls $(BUILD)/fuzz | grep -cE '^(crash|leak|timeout|oom)-') -gt $$before ]; then \
	    tail -40 $(BUILD)/fuzz/$$name.log; echo "$$name: a finding was saved in $(BUILD)/fuzz"; exit 1; \
	  fi; \
	  grep -E '^stat::number_of_executed_units|^#[0-9]+' \
	    $(BUILD)/fuzz/$$name.log | tail -2; \
	done

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
