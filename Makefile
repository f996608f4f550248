# The two commands a newcomer needs: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
ROBUST_BUILD ?= build-robust
KILLS ?= 300
JOBS       ?= $(shell nproc)
GENERATOR  := -G Ninja

.PHONY: deps configure build run test test-plain test-asan test-fuzz bench fuzz install uninstall \
        deb clean format format-check check-floors

# Which package lists of scripts/packages/ a command installs: building and running need
# run.txt alone; the tests add every test*.txt, and package.txt for the Debian package.
DEPS :=
TESTS_OPTION :=
test test-plain test-asan test-fuzz fuzz bench format format-check: DEPS := test package
test test-plain test-asan fuzz bench: TESTS_OPTION := -DMOVIRA_TESTS=ON
deb: DEPS := package

deps:
	@bash scripts/install-deps.sh $(DEPS)

configure: deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TESTS_OPTION)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/movira

test: format-check check-floors test-plain test-asan test-fuzz

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DMOVIRA_SANITIZE=ON \
	  $(TESTS_OPTION)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# A short run of every fuzz target (60 s each, all at once); `make fuzz` is the long form.
test-fuzz: deps
	bash fuzz/run.sh $(FUZZ_BUILD) 60

# The long forms: every fuzz target for FUZZ_SECONDS, then KILLS random kills of the program.
fuzz: deps
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)
	cmake -S . -B $(ROBUST_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TESTS_OPTION)
	cmake --build $(ROBUST_BUILD) -j $(JOBS) --target kill_test
	MOVIRA_KILLS=$(KILLS) $(ROBUST_BUILD)/tests/robustness/kill_test

bench: build
	bash bench/run.sh $(BUILD)

# A per-user install into ~/.local; `make uninstall PURGE=1` also removes the INI files.
install: build
	bash scripts/install.sh $(BUILD)

uninstall:
	bash scripts/uninstall.sh $(if $(PURGE),--purge)

# A Debian 12 binary package, movira_<version>_<arch>.deb, left in this folder.
deb: deps
	JOBS=$(JOBS) bash packaging/build_deb.sh $(BUILD)/deb

# The house style of .clang-format over every C++ file; the check changes nothing.
format: deps
	bash scripts/format.sh

format-check: deps
	bash scripts/format.sh --check

# Every include of src/ on its own floor or below, and Qt only where it is the point.
check-floors:
	bash scripts/check_floors.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(ROBUST_BUILD)
