// commands.h - the jobs of the karvo command.
#ifndef KARVO_TOOLS_COMMANDS_H
#define KARVO_TOOLS_COMMANDS_H

// One command: its name, a usage line, a summary and the function that runs it
// with the arguments after the name; it returns the process exit code.
struct KarvoCommand {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(int argc, char** argv);
};

// The table of commands, ended by an entry with a null name.
const KarvoCommand* karvoCommands();

#endif // KARVO_TOOLS_COMMANDS_H
