# make run   install what is missing, build, start Kelvane on the shipped profiles
# make test  install what is missing, build, run the whole test suite
# make build build only
# make package build the Debian package (build/kelvane_<version>_<arch>.deb)
# make translations  update translations/*.ts from the code (then translate what is new)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean package translations

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi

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
	$(LUPDATE) -silent -no-obsolete -locations none -I . engine platform profiles shell tasks -ts translations/kelvane_de.ts

clean:
	rm -rf $(BUILD)
