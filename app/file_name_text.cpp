/* file_name_text.cpp - file names as the command line's messages show them. */
#include "file_name_text.h"

#include "../dataset/dataset.h"

#include <cassert>
#include <cstring>

/* Whether `name` shows as itself in a line of text: "could not open :"
 * would hide an empty name, and spaces at its ends would be lost. */
static int Reads_plainly(const char *name)
{
    const size_t n = strlen(name);
    if (n == 0 || name[0] == ' ' || name[n - 1] == ' ')
        return 0;
    for (const unsigned char *p = (const unsigned char *)name; *p; p++)
        if (*p < ' ')
            return 0;
    return 1;
}

char *File_name_text(const char *name, char *out, size_t size)
{
    assert(name && out && size >= FILE_NAME_TEXT_EXTRA);
    if (Reads_plainly(name)) {
        snprintf(out, size, "%s", name);
        return out;
    }
    snprintf(out, size - 1, "\"%s", name);
    strcat(out, "\"");
    return out;
}

void Say_not_opened(FILE *err, const char *path)
{
    assert(err && path);
    char shown[1024];
    fprintf(err, "colvantrix: %s could not be opened: %s\n",
            File_name_text(path, shown, sizeof shown), Open_failure_words(Open_failure()));
}
