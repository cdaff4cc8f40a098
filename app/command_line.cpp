/* command_line.cpp - the command line worked out into a COMMAND_LINE:
 * which mode, which reading and picture options, which files, and which
 * options belong to the window system. */
#include "command_line.h"

#include "../dataset/column_list.h"
#include "../graph/graph.h"

#include <cassert>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

// Turns argv into a COMMAND_LINE in one pass from left to right. Arguments are split into files
// and options, and an option is offered to a chain of Take_ functions until one accepts it. They
// share a PARSE, whose position a function moves on when it uses up a following value. Mistakes go
// through Refuse without stopping the pass, so a later --help still wins. What depends on the
// whole line, such as the number of files a mode takes, is judged after the pass.
const WINDOW_OPTION windowOptions[] = {
    {"-platform", "NAME[:OPTIONS]", 0}, {"-platformpluginpath", "FOLDER", 0},
    {"-platformtheme", "NAME", 0},      {"-plugin", "NAME", 0},
    {"-display", "NAME", 0},            {"-geometry", "WxH+X+Y", 0},
    {"-qwindowgeometry", "WxH+X+Y", 0}, {"-qwindowtitle", "TITLE", 0},
    {"-qwindowicon", "ICON", 0},        {"-title", "TITLE", 0},
    {"-icon", "ICON", 0},               {"-name", "NAME", 0},
    {"-visual", "ID", 0},               {"-style", "NAME", 1},
    {"-stylesheet", "FILE", 1},         {"-session", "ID", 0},
    {"-reverse", NULL, 0},              {"-nograb", NULL, 0},
    {"-dograb", NULL, 0},               {"-sync", NULL, 0},
    {"-widgetcount", NULL, 0},
};
// The table has no end marker, so a walk over it must stop at this count.
const int windowOptionCount = (int)(sizeof windowOptions / sizeof windowOptions[0]);


/* Where the parse is, beside what it has found. */
typedef struct PARSE {
    COMMAND_LINE *line;
    int argc;
    char **argv;
    // Between steps this rests on the last argument used up, not the one after it, because the
    // loop in Parse_command_line adds the final step.
    int at;                  /* the argument being read */
    int help, version;
    // Kept apart from line->mode, which during the pass tells only whether a mistake was found; it
    // is copied there at the end.
    int mode;                /* COMMAND_WINDOW until a mode flag names another */
    // Set together with mode, so it is not NULL whenever mode is something other than
    // COMMAND_WINDOW; the messages that print it rely on that.
    const char *modeFlag;    /* the flag that named it */
    const char *pictureFlag; /* the first picture option, NULL for none */
    int sizeGiven, scaleGiven;
    int columnsGiven;
} PARSE;

/* Notes the first mistake only: later ones often follow from it. */
static void Refuse(PARSE *p, const char *format, ...) __attribute__((format(printf, 2, 3)));

static void Refuse(PARSE *p, const char *format, ...)
{
    COMMAND_LINE *line = p->line;
    if (line->mode == COMMAND_REFUSED)
        return;
    line->mode = COMMAND_REFUSED;
    // The 64 bytes held back cover the fixed words around the message: those take 50 characters,
    // so the longest `what`, 191, gives 241 and fits with its NUL.
    char what[COMMAND_REFUSAL_SIZE - 64];
    va_list args;
    va_start(args, format);
    vsnprintf(what, sizeof what, format, args);
    va_end(args);
    snprintf(line->refusal, sizeof line->refusal,
             "colvantrix: %s (colvantrix --help lists the options)", what);
}

/* Whether the argument at p->at is option `name`, given as "name VALUE"
 * or "name=VALUE"; if so, moves p->at past it and sets *value to VALUE,
 * or to NULL when it has none: nothing follows, it is empty, or the next
 * argument is another option. */
static int Option_value(PARSE *p, const char *name, const char **value)
{
    const char *arg = p->argv[p->at];
    const size_t n = strlen(name);
    *value = NULL;
    // The character after the name must end it or be '=', so a longer word that merely starts with
    // the name is left for others to match.
    if (strncmp(arg, name, n) != 0 || (arg[n] != '\0' && arg[n] != '='))
        return 0;
    // A lone "-" is accepted as a value, since only a dash with something after it counts as
    // another option. A value that does start with a dash can still be given in the "=" form.
    if (arg[n] == '=')
        *value = arg + n + 1;
    else if (p->at + 1 < p->argc && p->argv[p->at + 1] &&
             !(p->argv[p->at + 1][0] == '-' && p->argv[p->at + 1][1] != '\0'))
        *value = p->argv[++p->at];
    if (*value && (*value)[0] == '\0')
        *value = NULL;
    return 1;
}

static void Take_columns(PARSE *p, const char *value)
{
    char why[128];
    // The counter is tested before it is raised, so the first --columns sees 0 and any later one
    // is refused.
    if (p->columnsGiven++)
        Refuse(p, "--columns was given twice");
    else if (!value)
        Refuse(p, "--columns needs the columns to read, such as 1,3,12-19");
    else if (!Parse_column_list(value, &p->line->read.columns, why, sizeof why))
        Refuse(p, "--columns %.40s: %s", value, why);
}

static int Take_reading_option(PARSE *p, const char *arg)
{
    const char *value;
    if (strcmp(arg, "--auto") == 0) {
        p->line->read.suggested = 1;
        return 1;
    }
    if (Option_value(p, "--columns", &value)) {
        Take_columns(p, value);
        return 1;
    }
    // Zero means the flag is no reading option. Flags are combined with OR, so their order and
    // repeats make no difference.
    const int option = Read_option_of_flag(arg);
    p->line->read.options |= option;
    return option != 0;
}

static void Set_mode(PARSE *p, int mode, const char *flag)
{
    // Naming the same mode twice passes; two different modes, such as --check with --print, are
    // refused.
    if (p->mode != COMMAND_WINDOW && p->mode != mode)
        Refuse(p, "%s and %s cannot go together", p->modeFlag, flag);
    p->mode = mode;
    p->modeFlag = flag;
}

static int Take_mode(PARSE *p, const char *arg)
{
    if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0)
        p->help = 1;
    else if (strcmp(arg, "--version") == 0 || strcmp(arg, "-v") == 0)
        p->version = 1;
    else if (strcmp(arg, "--follow") == 0)
        p->line->follow = 1;
    else if (strcmp(arg, "--check") == 0)
        Set_mode(p, COMMAND_CHECK, "--check");
    else if (strcmp(arg, "--print") == 0)
        Set_mode(p, COMMAND_PRINT, "--print");
    else {
        const char *picture;
        if (!Option_value(p, "--save", &picture))
            return 0;
        Set_mode(p, COMMAND_SAVE, "--save");
        if (p->line->picture)
            Refuse(p, "--save takes one PICTURE, and was given twice");
        else if (!picture)
            Refuse(p, "--save needs the PICTURE to write, a file name ending in %s",
                   Picture_extensions_text());
        // Stored as an empty string when the name is missing, so that the pointer also records
        // that --save was seen.
        p->line->picture = picture ? picture : "";
    }
    return 1;
}

/* "WxH": two whole numbers of pixels from 1 to PICTURE_MAX_SIDE. */
static int Parse_size(const char *text, int *width, int *height)
{
    // For "800x600" the first round gathers 800 and steps over the x, the second gathers 600, and
    // the text must then be at its end. The results are written only once both sides have passed.
    int sides[2] = {0, 0};
    for (int s = 0; s < 2; s++) {
        if (*text < '0' || *text > '9')
            return 0;
        while (*text >= '0' && *text <= '9') {
            sides[s] = sides[s] * 10 + (*text++ - '0');
            // Tested after each digit, so a long run of digits is turned away before the int can
            // overflow: the value never gets past 100009.
            if (sides[s] > PICTURE_MAX_SIDE)
                return 0;
        }
        if (s == 0 && *text != 'x' && *text != 'X')
            return 0;
        text += s == 0;
    }
    if (*text != '\0' || sides[0] < 1 || sides[1] < 1)
        return 0;
    *width = sides[0];
    *height = sides[1];
    return 1;
}

/* A plain decimal number above 0 and up to PICTURE_MAX_SCALE. */
static int Parse_scale(const char *text, double *scale)
{
    // strtod would also take leading blanks, a sign, "inf" or "nan"; the test on the first
    // character keeps these out.
    if (!((*text >= '0' && *text <= '9') || *text == '.'))
        return 0;
    char *end = NULL;
    const double s = strtod(text, &end);
    if (end == text || *end != '\0' || !(s > 0.0 && s <= PICTURE_MAX_SCALE))
        return 0;
    *scale = s;
    return 1;
}

static void Take_size(PARSE *p, const char *value)
{
    PICTURE_VIEW *view = &p->line->view;
    if (p->sizeGiven++)
        Refuse(p, "--size was given twice");
    else if (!value || !Parse_size(value, &view->width, &view->height))
        Refuse(p, "--size needs WIDTHxHEIGHT in pixels, each from 1 to %d, as 800x600",
               PICTURE_MAX_SIDE);
}

static void Take_scale(PARSE *p, const char *value)
{
    if (p->scaleGiven++)
        Refuse(p, "--scale was given twice");
    else if (!value || !Parse_scale(value, &p->line->view.scale))
        Refuse(p, "--scale needs a number above 0 and up to 10, as 2 or 1.5");
}

static int Take_picture_option(PARSE *p, const char *arg)
{
    PICTURE_VIEW *view = &p->line->view;
    const char *value;
    if (strcmp(arg, "--x-data") == 0)
        view->xData = 1;
    else if (strcmp(arg, "--log-y") == 0)
        view->logY = 1;
    else if (strcmp(arg, "--stacked") == 0)
        view->stacked = 1;
    else if (strcmp(arg, "--no-markers") == 0)
        view->markers = 0;
    else if (Option_value(p, "--size", &value))
        Take_size(p, value);
    else if (Option_value(p, "--scale", &value))
        Take_scale(p, value);
    else
        return 0;
    // `arg` was fetched before Option_value could move on to the value, so this still names the
    // option itself.
    if (!p->pictureFlag)
        p->pictureFlag = arg;
    return 1;
}

static int Take_window_option(PARSE *p, const char *arg)
{
    COMMAND_LINE *line = p->line;
    for (int i = 0; i < windowOptionCount; i++) {
        const WINDOW_OPTION *o = &windowOptions[i];
        const size_t n = strlen(o->name);
        if (strncmp(arg, o->name, n) != 0)
            continue;
        // An "=" after a name whose equalsForm is 0 matches nothing here, and the argument ends up
        // as an unknown option.
        if (arg[n] == '=' && o->equalsForm) {
            line->windowArgs[line->numWindowArgs++] = p->argv[p->at];
            return 1;
        }
        // Some names begin with others: "-platformtheme" also matches the first 9 characters of
        // "-platform", and the search has to go on to its own entry.
        if (arg[n] != '\0')
            continue;
        line->windowArgs[line->numWindowArgs++] = p->argv[p->at];
        if (!o->value)
            return 1;
        if (p->at + 1 >= p->argc || !p->argv[p->at + 1]) {
            Refuse(p, "%s needs a value, %s", o->name, o->value);
            return 1;
        }
        // The next argument is taken whatever it looks like, even with a leading dash, unlike in
        // Option_value.
        line->windowArgs[line->numWindowArgs++] = p->argv[++p->at];
        return 1;
    }
    return 0;
}

static void Take_option(PARSE *p)
{
    const char *arg = p->argv[p->at];
    if (Take_reading_option(p, arg) || Take_mode(p, arg) || Take_picture_option(p, arg) ||
        Take_window_option(p, arg))
        return;
    if (strcmp(arg, "-") == 0)
        Refuse(p, "reading standard input (-) is not supported: name a FILE (./- for a file "
                  "named -)");
    else
        Refuse(p, "unknown option %.80s", arg);
}

/* Whether the files suit the mode asked for. */
static void Check_files_for_mode(PARSE *p)
{
    // The tests form one chain, so the order decides which complaint is made when several apply.
    // If the pass already found a mistake, Refuse keeps that one.
    const int n = p->line->numFiles;
    if (p->pictureFlag && p->mode != COMMAND_SAVE)
        Refuse(p, "%s goes with --save PICTURE", p->pictureFlag);
    else if (p->line->follow && p->mode != COMMAND_WINDOW)
        Refuse(p, "--follow is for the window, and cannot go with %s", p->modeFlag);
    else if (p->line->follow && n == 0)
        Refuse(p, "--follow needs the FILE to follow");
    else if (p->mode == COMMAND_CHECK && n == 0)
        Refuse(p, "--check needs at least one FILE");
    else if ((p->mode == COMMAND_PRINT || p->mode == COMMAND_SAVE) && n == 0)
        Refuse(p, "%s needs the FILE to read", p->modeFlag);
    else if ((p->mode == COMMAND_PRINT || p->mode == COMMAND_SAVE) && n > 1)
        Refuse(p, "%s reads one FILE, and %d were given (--check takes several)", p->modeFlag, n);
    else if (p->mode == COMMAND_WINDOW && n > 1)
        Refuse(p, "the window opens one FILE, and %d were given (--check takes several)", n);
}

static void Start_line(COMMAND_LINE *line)
{
    // Zeroing leaves the pointers NULL, so Free_command_line works even when the parse returns
    // before allocating.
    memset(line, 0, sizeof *line);
    line->mode = COMMAND_WINDOW;
    line->view.scale = 1.0;
    line->view.markers = 1;
}

int Parse_command_line(int argc, char *argv[], COMMAND_LINE *line)
{
    assert(line);
    Start_line(line);
    if (!argv || argc < 2)
        return line->mode;
    PARSE p = {line, argc, argv, 1, 0, 0, COMMAND_WINDOW, NULL, NULL, 0, 0, 0};
    // One block serves both lists, `files` in the first argc slots and `windowArgs` in the rest.
    // An argument is stored at most once, so neither half can overrun.
    line->files = (char **)malloc(2 * (size_t)argc * sizeof(char *));
    if (!line->files) {
        Refuse(&p, "not enough memory to read the command line");
        return line->mode;
    }
    line->windowArgs = line->files + argc;
    int optionsEnded = 0;
    for (; p.at < argc && argv[p.at]; p.at++) {
        char *arg = argv[p.at];
        // After "--" even names with a leading dash are files. Before it, a lone "-" goes to
        // Take_option, which refuses it with its own message.
        if (optionsEnded || arg[0] != '-')
            line->files[line->numFiles++] = arg;
        else if (strcmp(arg, "--") == 0)
            optionsEnded = 1;
        else
            Take_option(&p);
    }
    // Tested before the checks on files, and it overwrites a COMMAND_REFUSED mode. With both
    // given, help goes before version.
    if (p.help || p.version) {
        line->mode = p.help ? COMMAND_HELP : COMMAND_VERSION;
        return line->mode;
    }
    Check_files_for_mode(&p);
    if (line->mode != COMMAND_REFUSED)
        line->mode = p.mode;
    return line->mode;
}

void Free_command_line(COMMAND_LINE *line)
{
    assert(line);
    // This releases `windowArgs` too, as it points into the same block; it must not be freed by
    // itself.
    free(line->files);
    line->files = NULL;
    line->windowArgs = NULL;
    line->numFiles = 0;
    line->numWindowArgs = 0;
}
