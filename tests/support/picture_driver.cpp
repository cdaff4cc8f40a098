// picture_driver.cpp - Save_picture as the command line will reach it, for
// the tests and the benchmark while the viewer's own command line does not
// yet take --save: the same arguments, in this order only,
//   picture_driver FILE --save PICTURE [--size WxH] [--scale S] [--x-data]
//                  [--log-y] [--stacked] [--no-markers]
// and the same exit status.  Linked with the real run-time, as the viewer is.
#include "app/picture.h"
#include "dataset/dataset.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage()
{
    std::fputs("usage: picture_driver FILE --save PICTURE [--size WxH] [--scale S] [--x-data] "
               "[--log-y] [--stacked] [--no-markers]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4 || std::strcmp(argv[2], "--save") != 0)
        return usage();
    PICTURE_VIEW view = {0, 0, 1.0, 0, 0, 0, 1};
    for (int i = 4; i < argc; i++) {
        const char *a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--size") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &view.width, &view.height) != 2)
                return usage();
        } else if (std::strcmp(a, "--scale") == 0 && hasValue) {
            view.scale = std::strtod(argv[++i], nullptr);
        } else if (std::strcmp(a, "--x-data") == 0) {
            view.xData = 1;
        } else if (std::strcmp(a, "--log-y") == 0) {
            view.logY = 1;
        } else if (std::strcmp(a, "--stacked") == 0) {
            view.stacked = 1;
        } else if (std::strcmp(a, "--no-markers") == 0) {
            view.markers = 0;
        } else {
            return usage();
        }
    }
    const READ_ASKED asked = {};
    return Save_picture(argv[1], &asked, argv[3], &view);
}
