// command_run.h - the program run through its entry as the command line
// would run it, with standard output and error caught in files, so that
// the same text is expected on every platform.
#ifndef COLVANTRIX_TESTS_COMMAND_RUN_H
#define COLVANTRIX_TESTS_COMMAND_RUN_H

#include "dataset_fixture.h"

#include "app/app.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

// argv for `args`, with the program's name first; the strings stay in `args`.
inline std::vector<char *> Argv(Args &args)
{
    static char name[] = "colvantrix";
    std::vector<char *> argv = {name};
    for (std::string &a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    return argv;
}

struct Outcome {
    int status = -100;
    std::string out, err;
};

inline std::string readAll(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Colvantrix_Run on `args`, against the recording run-time.
inline Outcome run(Args args)
{
    fake::reset();
    TempFile outFile(""), errFile("");
    FILE *out = std::fopen(outFile.path(), "wb");
    FILE *err = std::fopen(errFile.path(), "wb");
    Outcome o;
    if (!out || !err) {
        ADD_FAILURE() << "no file to catch the output in";
        return o;
    }
    std::vector<char *> argv = Argv(args);
    o.status = Colvantrix_Run(int(argv.size()) - 1, argv.data(), out, err);
    std::fclose(out);
    std::fclose(err);
    o.out = readAll(outFile.path());
    o.err = readAll(errFile.path());
    // The reading options and columns hold for the process; a test leaves
    // none behind.
    Open_set_options(0);
    const READ_COLUMN_LIST none = {};
    Open_set_columns(&none);
    return o;
}

#endif
