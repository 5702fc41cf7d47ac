# Run-time settings of the sanitizer build (DALP_SANITIZE=ON), for building
# (test discovery runs the test programs) and testing: scripts/test.sh sources
# this file; a developer may too. Every finding ends the program with an error.
sanitizers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$sanitizers_dir/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
