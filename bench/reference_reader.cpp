// reference_reader.cpp - the plain reader, fgets, strtok and sscanf a line
// at a time: the yardstick that gives Open's times a meaning.
#include "reference_reader.h"

#include "dataset/dataset.h"

#include <cstdio>
#include <cstring>

int Reference_read(const char *path, float *columns[10], int *numColumns)
{
    FILE *file = fopen(path, "rt");
    if (!file)
        return -1;
    char line[512];
    int r = 0;
    while (r < 100000 && fgets(line, 512, file)) {
        const int n = Count_item_in_string(line);
        if (n == 0)
            break;
        int c = 0;
        while (c < 10 && c < n) {
            char *token = strtok(c == 0 ? line : nullptr, " \t");
            if (!token)
                break;
            sscanf(token, "%f", &columns[c][r]);
            c++;
        }
        if (r == 0)
            *numColumns = c;
        r++;
    }
    fclose(file);
    return r;
}
