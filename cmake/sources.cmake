# The one list of the program's own sources and of its portable logic
# tests, read by every build that compiles them: the Linux build (the top
# CMakeLists.txt and tests/), the Windows cross build (windows/) and the
# fuzz targets (tests/fuzz/).  Paths are absolute, from this file's place.
get_filename_component(COLVANTRIX_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# app/, dataset/ and graph/ without the process entry (app/main.cpp), which
# each build links with the run-time it needs.
set(COLVANTRIX_LOGIC_SOURCES
  ${COLVANTRIX_ROOT}/app/cell_text.cpp
  ${COLVANTRIX_ROOT}/app/check_print.cpp
  ${COLVANTRIX_ROOT}/app/file_name_text.cpp
  ${COLVANTRIX_ROOT}/app/command_line.cpp
  ${COLVANTRIX_ROOT}/app/entry.cpp
  ${COLVANTRIX_ROOT}/app/handlers.cpp
  ${COLVANTRIX_ROOT}/app/help_menu.cpp
  ${COLVANTRIX_ROOT}/app/lifecycle.cpp
  ${COLVANTRIX_ROOT}/app/picture.cpp
  ${COLVANTRIX_ROOT}/app/usage.cpp
  ${COLVANTRIX_ROOT}/dataset/column_list.cpp
  ${COLVANTRIX_ROOT}/dataset/columns_menu.cpp
  ${COLVANTRIX_ROOT}/dataset/count_items.cpp
  ${COLVANTRIX_ROOT}/dataset/file_commands.cpp
  ${COLVANTRIX_ROOT}/dataset/open.cpp
  ${COLVANTRIX_ROOT}/dataset/read_ahead.cpp
  ${COLVANTRIX_ROOT}/dataset/long_read.cpp
  ${COLVANTRIX_ROOT}/dataset/read_menu.cpp
  ${COLVANTRIX_ROOT}/dataset/store.cpp
  ${COLVANTRIX_ROOT}/dataset/suggested.cpp
  ${COLVANTRIX_ROOT}/graph/graph.cpp
  ${COLVANTRIX_ROOT}/graph/print.cpp
  ${COLVANTRIX_ROOT}/graph/view.cpp)

# The reader (dataset/reader/): bytes into cells, the report and a point
# to go on from; a library of its own, with no window, graph or command in
# it.  Its door to the system is one implementation per platform.
set(COLVANTRIX_READER_SOURCES
  ${COLVANTRIX_ROOT}/dataset/reader/field_shape.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/follow.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/long_token.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/names.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_file.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_gaps.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/row_room.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_option_table.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_options.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_plan.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_split.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_times.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_token.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/read_whole.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/reader_results.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/report_details.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/report_problems.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/report_record.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/report_rounding.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/report_text.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/report_words.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/scan_double.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/scan_float.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/shown_text.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/time_token.cpp)
set(COLVANTRIX_PLATFORM_POSIX_SOURCES
  ${COLVANTRIX_ROOT}/dataset/reader/posix/platform_posix.cpp)
set(COLVANTRIX_PLATFORM_WINDOWS_SOURCES
  ${COLVANTRIX_ROOT}/dataset/reader/windows/platform_windows.cpp
  ${COLVANTRIX_ROOT}/dataset/reader/windows/scan_c_float.cpp)

# The logic tests that run on both platforms, against the recording
# run-time; each build adds its own platform's tests.
set(COLVANTRIX_LOGIC_TEST_SOURCES
  ${COLVANTRIX_ROOT}/tests/all_rows_test.cpp
  ${COLVANTRIX_ROOT}/tests/app_lifecycle_test.cpp
  ${COLVANTRIX_ROOT}/tests/command_line_test.cpp
  ${COLVANTRIX_ROOT}/tests/file_commands_test.cpp
  ${COLVANTRIX_ROOT}/tests/read_split_test.cpp
  ${COLVANTRIX_ROOT}/tests/file_shapes_test.cpp
  ${COLVANTRIX_ROOT}/tests/graph_refresh_test.cpp
  ${COLVANTRIX_ROOT}/tests/help_commands_test.cpp
  ${COLVANTRIX_ROOT}/tests/picture_test.cpp
  ${COLVANTRIX_ROOT}/tests/read_findings_test.cpp
  ${COLVANTRIX_ROOT}/tests/read_report_test.cpp
  ${COLVANTRIX_ROOT}/tests/reader_format_test.cpp
  ${COLVANTRIX_ROOT}/tests/reader_options_test.cpp
  ${COLVANTRIX_ROOT}/tests/scan_double_test.cpp
  ${COLVANTRIX_ROOT}/tests/scan_float_test.cpp
  ${COLVANTRIX_ROOT}/tests/time_token_test.cpp
  ${COLVANTRIX_ROOT}/tests/uiruntime_fake_test.cpp
  ${COLVANTRIX_ROOT}/tests/view_commands_test.cpp
  ${COLVANTRIX_ROOT}/tests/support/token_corpus.cpp)
