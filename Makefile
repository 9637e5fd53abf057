# Set-up and everyday commands. Each target installs the Debian packages it
# lacks (as root, or through sudo), then configures, builds and runs.

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
JOBS ?= $(shell nproc)

# libxcb1-dev: the window asks the X server named by DISPLAY before Qt does.
# qt6-charts-dev draws the charts; its CMake package needs libqt6opengl6-dev.
# libzip-dev, libexpat1-dev and pkg-config (which finds libzip) build the
# .xlsx and .ods reader.
BUILD_PACKAGES := cmake ninja-build g++ qt6-base-dev qt6-charts-dev libqt6opengl6-dev libxcb1-dev librsvg2-bin zlib1g-dev \
                  libzip-dev libexpat1-dev pkg-config
# desktop-file-utils, dpkg-dev and file check and build the Debian package;
# man-db renders its manual page, appstream validates its AppStream metadata
# and lintian checks it as Debian checks packages.
PACKAGING_PACKAGES := desktop-file-utils dpkg-dev file man-db appstream lintian
TEST_PACKAGES := $(BUILD_PACKAGES) libgtest-dev xvfb xauth poppler-utils unzip $(PACKAGING_PACKAGES)
BENCH_PACKAGES := $(BUILD_PACKAGES) libgtest-dev libbenchmark-dev
FUZZ_PACKAGES := cmake ninja-build clang libclang-rt-14-dev libgtest-dev zlib1g-dev libzip-dev libexpat1-dev pkg-config

# Installs whichever of the packages named in PACKAGES are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

.PHONY: run test asan soak bench fuzz fuzz-journal package format clean

FUZZ_SECONDS ?= 45
SOAK_SECONDS ?= 300
SOAK_SEED ?= 24
SOAK_PRESET ?= dev

run:
	$(call install_missing,$(BUILD_PACKAGES) libgtest-dev)
	cmake --preset dev
	cmake --build --preset dev --target gridcalc -j $(JOBS)
	./build/dev/src/app/gridcalc

test:
	$(call install_missing,$(TEST_PACKAGES))
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(call install_missing,$(TEST_PACKAGES))
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Random user actions on a window for SOAK_SECONDS, each checked against a
# model of the sheet; a failure prints its seed. SOAK_PRESET=asan runs it
# under the sanitizers.
soak:
	$(call install_missing,$(TEST_PACKAGES))
	cmake --preset $(SOAK_PRESET)
	cmake --build --preset $(SOAK_PRESET) --target window_soak -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./build/$(SOAK_PRESET)/tests/app/window_soak $(SOAK_SECONDS) $(SOAK_SEED)

bench:
	$(call install_missing,$(BENCH_PACKAGES))
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/bench/engine/bench_engine
	./build/release/bench/io/bench_io
	./build/release/bench/office/bench_office
	./build/release/bench/sheet/bench_texts
	./build/release/bench/document/bench_recalc
	./build/release/bench/document/bench_formula_mix
	./build/release/bench/document/bench_find
	./build/release/bench/document/bench_styles
	./build/release/bench/sheet/bench_line_change
	./build/release/bench/sheet/bench_sort
	./build/release/bench/sheet/bench_formats
	./build/release/bench/grid/bench_paint
	./build/release/bench/app/bench_startup
	./build/release/bench/journal/bench_journal
	./build/release/bench/app/bench_edit
	./build/release/bench/app/bench_office_open
	./build/release/bench/app/bench_journal_edit
	./build/release/bench/app/bench_hugecell
	./build/release/bench/app/bench_large_sheet
	./build/release/bench/app/bench_charts

# Runs each fuzzer (the journal reader's, the formula engine's, the CSV
# reader's, the .xlsx and .ods readers', the pasted HTML tables', the journal's
# charts', then a copied block's looks) for FUZZ_SECONDS. A crash, a leak, undefined behaviour or an input slower than a
# second fails it and leaves the input in build/fuzz/.
fuzz: fuzz-journal
	$(call install_missing,$(FUZZ_PACKAGES))
	cmake --preset fuzz
	cmake --build --preset fuzz --target formula_fuzzer formula_dictionary csv_fuzzer xlsx_fuzzer \
	  ods_fuzzer html_fuzzer charts_code_fuzzer looks_fuzzer
	mkdir -p build/fuzz/corpus build/fuzz/csv-corpus build/fuzz/xlsx-corpus build/fuzz/ods-corpus \
	  build/fuzz/html-corpus build/fuzz/charts-corpus build/fuzz/looks-corpus
	./build/fuzz/fuzz/formula_dictionary > build/fuzz/formula.dict
	./build/fuzz/fuzz/formula_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=1 \
	  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/ \
	  -dict=build/fuzz/formula.dict build/fuzz/corpus fuzz/corpus
	./build/fuzz/fuzz/csv_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=1 \
	  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/csv- \
	  build/fuzz/csv-corpus fuzz/csv-corpus
	./build/fuzz/fuzz/xlsx_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=1 \
	  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/xlsx- \
	  build/fuzz/xlsx-corpus fuzz/xlsx-corpus
	./build/fuzz/fuzz/ods_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=1 \
	  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/ods- \
	  build/fuzz/ods-corpus fuzz/ods-corpus
	./build/fuzz/fuzz/html_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=1 \
	  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/html- \
	  build/fuzz/html-corpus fuzz/html-corpus
	./build/fuzz/fuzz/charts_code_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=1 \
	  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/charts- \
	  build/fuzz/charts-corpus fuzz/charts-corpus
	./build/fuzz/fuzz/looks_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=1 \
	  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/looks- \
	  build/fuzz/looks-corpus fuzz/looks-corpus

# The journal reader's fuzzer, the same way; `make fuzz` runs it first.
JOURNAL_FUZZER := journal_fuzzer
fuzz-journal:
	$(call install_missing,$(FUZZ_PACKAGES))
	cmake --preset fuzz
	cmake --build --preset fuzz --target $(JOURNAL_FUZZER)
	mkdir -p build/fuzz/journal-corpus
	./build/fuzz/fuzz/$(JOURNAL_FUZZER) -max_total_time=$(FUZZ_SECONDS) -timeout=1 \
	  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/journal- \
	  build/fuzz/journal-corpus fuzz/journal-corpus

# The Debian package from the release build: build/release/gridcalc_<version>_<arch>.deb.
package:
	$(call install_missing,$(BENCH_PACKAGES) $(PACKAGING_PACKAGES))
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
