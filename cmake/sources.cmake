# Which source files go into which build, each named once. The desktop build makes a
# library of each layer (CMakeLists.txt); the browser build makes one module of the
# layers it runs on, the window's text-mode picture and the files of its own
# (cmake/web.cmake). To add a file, name it in its folder's list; a file that only one
# build takes goes in that build's list. tests/unit/layers_test.cpp checks that every
# source file is named here.

set(lifeforms_system_sources
    src/system/base64.cpp
    src/system/directory_lock.cpp
    src/system/errors.cpp
    src/system/file_change.cpp
    src/system/file_reading.cpp
    src/system/file_replacement.cpp
    src/system/file_steps.cpp
    src/system/interrupts.cpp
    src/system/notes.cpp
    src/system/process.cpp
    src/system/report_text.cpp
    src/system/utf8.cpp)

set(lifeforms_machine_sources
    src/machine/cp437.cpp
    src/machine/local_time.cpp
    src/machine/machine.cpp)

set(lifeforms_start_sources
    src/start/command_line.cpp
    src/start/data_directory.cpp
    src/start/program_start.cpp
    src/start/run_program.cpp
    src/start/window_module.cpp)

set(lifeforms_offscreen_sources
    src/frontends/offscreen/offscreen_front_end.cpp)

set(lifeforms_headless_sources
    src/frontends/headless/headless_front_end.cpp)

set(lifeforms_terminal_sources
    src/frontends/terminal/crash_restore.cpp
    src/frontends/terminal/curses_front_end.cpp
    src/frontends/terminal/curses_keys.cpp
    src/frontends/terminal/parameter_string.cpp
    src/frontends/terminal/row_fit.cpp
    src/frontends/terminal/terminal_front_end.cpp
    src/frontends/terminal/terminal_look.cpp
    src/frontends/terminal/terminal_output.cpp
    src/frontends/terminal/terminfo.cpp)

# The window front end; its text-mode picture is the browser's canvas too.
set(lifeforms_window_picture_sources
    src/frontends/window/text_mode_picture.cpp)

set(lifeforms_window_sources
    ${lifeforms_window_picture_sources}
    src/frontends/window/console_font.cpp
    src/frontends/window/sdl_keys.cpp
    src/frontends/window/window_front_end.cpp
    src/frontends/window/window_manager.cpp
    src/frontends/window/window_module.cpp)

# The browser front end's pieces that are plain C++ (its keys and its packed font),
# which the desktop's make_web_font and tests use too.
set(lifeforms_web_pieces_sources
    src/frontends/web/packed_font.cpp
    src/frontends/web/page_keys.cpp)

set(lifeforms_display_sources
    src/display/cell_order.cpp
    src/display/name_page.cpp
    src/display/picture_file.cpp
    src/display/prompts.cpp
    src/display/text_entry.cpp
    src/display/text_screen.cpp
    src/display/typed_number.cpp)

set(lifeforms_core_sources
    src/core/data_files.cpp
    src/core/lifeform_checks.cpp
    src/core/link.cpp)

set(lifeforms_store_sources
    src/store/collection_files.cpp
    src/store/life_link.cpp
    src/store/stores.cpp
    src/store/tar_archive.cpp)

set(lifeforms_growth_sources
    src/growth/growth_rules.cpp
    src/growth/growth_run.cpp
    src/growth/growth_start.cpp
    src/growth/settling.cpp)

set(lifeforms_design_sources
    src/design/habitat_adjuster.cpp
    src/design/own_colour_chain.cpp
    src/design/parameter_selection.cpp
    src/design/seed_editor.cpp)

set(lifeforms_collections_sources
    src/collections/catalog_browser.cpp
    src/collections/change_messages.cpp
    src/collections/linked_specimen.cpp
    src/collections/save_dialog.cpp
    src/collections/seed_catalog_store.cpp
    src/collections/zoo_specimens.cpp
    src/collections/zoo_store.cpp)

set(lifeforms_shell_sources
    src/shell/activities.cpp
    src/shell/main_menu.cpp
    src/shell/startup.cpp
    src/shell/title.cpp)

set(lifeforms_editor_sources
    src/editor/command_line.cpp
    src/editor/editor_loop.cpp
    src/editor/file_names.cpp
    src/editor/growth_gif.cpp
    src/editor/growth_recording.cpp
    src/editor/hand_over.cpp
    src/editor/import_command.cpp
    src/editor/lifeform_screen.cpp
    src/editor/pattern_file.cpp
    src/editor/pattern_import.cpp
    src/editor/picture_cells.cpp
    src/editor/picture_export.cpp
    src/editor/sharing.cpp
    src/editor/value_changes.cpp
    src/editor/zoo_list.cpp
    src/editor/zoo_rewrite.cpp)

# The desktop editor's own: PNG pictures of a generation (libpng).
set(lifeforms_editor_desktop_sources
    src/editor/generation_png.cpp)

# The browser's own: its front end, the calls into the page, the editor's pictures
# offered as downloads and the module's main.
set(lifeforms_browser_sources
    src/editor/web_pictures.cpp
    src/frontends/web/page.cpp
    src/frontends/web/web_front_end.cpp
    src/apps/web_main.cpp)

# The programs.
set(lifeforms_program_sources
    src/apps/lifeforms_main.cpp)

set(lifeforms_editor_program_sources
    src/apps/editor_main.cpp)

# The tools, each a program of tools/NAME.cpp.
set(lifeforms_tools
    make_collections
    make_first_screen
    make_icon
    make_pictures
    make_web_font)
