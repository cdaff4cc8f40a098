/* main.cpp - the process entry. */
#include "app.h"

int main(int argc, char *argv[])
{
    return Colvantrix_Main(argc, argv);
}
