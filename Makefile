# make run   install what is missing, build, start Kelvane on the shipped profiles
# make test  install what is missing, build, run the whole test suite
# make build build only
# make package build the Debian package (build/kelvane_<version>_<arch>.deb)
# make translations  update translations/*.ts from the code (then translate what is new)
# make fuzz  build the fuzz targets with clang and run each for FUZZ_SECONDS
# make test-sanitize  build with AddressSanitizer and UndefinedBehaviorSanitizer, run the whole suite
BUILD ?= build
JOBS ?= $(shell nproc)
# CI (CI=true) builds fail on any compiler warning.
WERROR := $(if $(filter true,$(CI)),ON,OFF)

.PHONY: deps configure build run test bench clean package translations fuzz test-sanitize

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_WERROR=$(WERROR); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kelvane

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

package: build
	cmake --build $(BUILD) --target package

bench: build
	bash scripts/run-benchmarks.sh $(BUILD)

# Line numbers are left out of the .ts files so that a change elsewhere in a
# source file does not touch them; texts no longer in the code are dropped.
LUPDATE ?= /usr/lib/qt6/bin/lupdate
translations:
	$(LUPDATE) -silent -no-obsolete -locations none -I . cli engine platform profiles shell tasks -ts translations/kelvane_de.ts

clean:
	rm -rf $(BUILD)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# New inputs a run finds go here, not into the kept corpus in fuzz/corpus.
FUZZ_OUT ?= $(FUZZ_BUILD)/findings

fuzz: deps
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_FUZZ=ON; fi
	cmake --build $(FUZZ_BUILD) --target fuzz_all -j $(JOBS)
	bash scripts/run-fuzz.sh $(FUZZ_BUILD)/fuzz $(FUZZ_OUT) $(FUZZ_SECONDS)

SANITIZE_BUILD ?= build-sanitize

# A test that fails is run once more: under load, LeakSanitizer's own tracer
# now and then crashes as a program exits ("Tracer caught signal 11"), and the
# sanitizers slow every wait. A fault of the program fails both runs.
test-sanitize: deps
	@if [ ! -f $(SANITIZE_BUILD)/build.ninja ]; then cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_SANITIZE=ON -DKELVANE_WERROR=$(WERROR); fi
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/tests/sanitizers/ubsan.supp \
	  ctest --output-on-failure --repeat until-pass:2 -j $(JOBS)
