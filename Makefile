# make run   install what is missing, build, start Kelvane on the shipped profiles
# make test  install what is missing, build, run the whole test suite
# make build build only
# make package build the Debian package (build/kelvane_<version>_<arch>.deb)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean package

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

clean:
	rm -rf $(BUILD)
