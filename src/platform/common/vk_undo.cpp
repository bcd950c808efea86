// vk_undo.cpp - the undo manager: groups of commands, undo and redo steps.
#include "karvo/platform/vk_undo.h"

#include <algorithm>
#include <cstdarg>

#include "karvo/platform/rpt_report.h"

namespace vkUndo {

namespace {

// Each Command records itself into the group passed to its constructor, and that group then owns
// it and deletes it. The Manager keeps a stack of open groups. closeGroup pops the innermost one:
// an undoable group becomes the newest undo step and clears every redo step, while any other group
// commits its commands at once and is retired. undo replays the newest step's commands in reverse
// and moves the step to redo; redo replays them forward and moves it back. Both are refused while
// any group is open. gInstalled holds the manager that installManager last set.
Manager* gInstalled = nullptr;

} // namespace

Command::Command(Group* group, const char* name) : fName(name ? name : "") {
    if (group)
        group->record(this);
}

Command::~Command() = default;

size_t Command::getNumBytesUsed() const {
    // This is an estimate: the object's size plus the name's heap capacity. Group::getNumBytesUsed
    // adds these figures up.
    return sizeof(Command) + fName.capacity();
}

void Command::commit() {}

const char* Command::name() const {
    return fName.c_str();
}

Group::Group(const char* name, bool undoable)
    : fName(name ? name : ""), fUndoable(undoable), fClosed(0) {}

Group::~Group() {
    for (Command* c : fCommands)
        delete c;
}

const char* Group::name() const {
    return fName.c_str();
}

bool Group::isUndoable() const {
    return fUndoable;
}

int Group::isClosed() const {
    return fClosed;
}

void Group::declareObject(const void* object) {
    if (object && !isDeclared(object))
        fDeclared.push_back(object);
}

bool Group::isDeclared(const void* object) const {
    return std::find(fDeclared.begin(), fDeclared.end(), object) != fDeclared.end();
}

int Group::numCommands() const {
    return static_cast<int>(fCommands.size());
}

size_t Group::getNumBytesUsed() const {
    size_t bytes = 0;
    for (const Command* c : fCommands)
        bytes += c->getNumBytesUsed();
    return bytes;
}

void Group::record(Command* command) {
    fCommands.push_back(command);
}

// With commitFirst, each command is committed just before it is deleted, so a command finalises
// its change before it goes.
void Group::destroyCommands(bool commitFirst) {
    for (Command* c : fCommands) {
        if (commitFirst)
            c->commit();
        delete c;
    }
    fCommands.clear();
}

void Manager::destroyGroups(std::vector<Group*>& groups) {
    for (Group* g : groups)
        delete g;
    groups.clear();
}

Manager::Manager() = default;

Manager::~Manager() {
    // Steps that can still be undone become final; undone ones just go.
    for (Group* g : fUndoSteps)
        g->destroyCommands(true);
    destroyGroups(fUndoSteps);
    destroyGroups(fRedoSteps);
    destroyGroups(fOpen);
    destroyGroups(fRetired);
}

Group* Manager::newGroup(const char* name, bool undoable) {
    Group* group = new Group(name, undoable);
    fOpen.push_back(group);
    return group;
}

Group* Manager::getCurrentGroup(int index) const {
    // An index of -1 means the innermost open group. Any other out-of-range index gives null.
    if (index == -1)
        return fOpen.empty() ? nullptr : fOpen.back();
    if (index < 0 || static_cast<size_t>(index) >= fOpen.size())
        return nullptr;
    return fOpen[static_cast<size_t>(index)];
}

int Manager::numOpenGroups() const {
    return static_cast<int>(fOpen.size());
}

int Manager::closeGroup() {
    if (fOpen.empty())
        return 0;
    Group* group = fOpen.back();
    fOpen.pop_back();
    group->fClosed = 1;
    if (group->isUndoable()) {
        // A new step makes the undone ones unreachable.
        destroyGroups(fRedoSteps);
        fUndoSteps.push_back(group);
    } else {
        group->destroyCommands(true);
        // A retired group keeps no commands but stays allocated until the manager is destroyed.
        fRetired.push_back(group);
    }
    return 1;
}

bool Manager::undo() {
    // Undo is only allowed between groups; while one is open it returns false and does nothing.
    if (fUndoSteps.empty() || !fOpen.empty())
        return false;
    Group* step = fUndoSteps.back();
    fUndoSteps.pop_back();
    // Commands are undone in reverse order of recording, so each one sees the state that the
    // command after it left behind.
    for (auto it = step->fCommands.rbegin(); it != step->fCommands.rend(); ++it)
        (*it)->undo();
    fRedoSteps.push_back(step);
    return true;
}

bool Manager::redo() {
    if (fRedoSteps.empty() || !fOpen.empty())
        return false;
    Group* step = fRedoSteps.back();
    fRedoSteps.pop_back();
    for (Command* c : step->fCommands)
        c->redo();
    fUndoSteps.push_back(step);
    return true;
}

int Manager::numUndoSteps() const {
    return static_cast<int>(fUndoSteps.size());
}

int Manager::numRedoSteps() const {
    return static_cast<int>(fRedoSteps.size());
}

const char* Manager::undoName() const {
    return fUndoSteps.empty() ? nullptr : fUndoSteps.back()->name();
}

const char* Manager::redoName() const {
    return fRedoSteps.empty() ? nullptr : fRedoSteps.back()->name();
}

void Manager::disableCreation(bool disable) {
    fCreationDisabled.emit(disable);
}

vkRTB::Signal<bool>& Manager::creationDisabledSignal() {
    return fCreationDisabled;
}

Manager* newManager() {
    return new Manager();
}

Manager* installManager(Manager* manager) {
    // Installing the manager that is already installed keeps it. Installing another, or null,
    // deletes the previous one.
    if (gInstalled != manager)
        delete gInstalled;
    gInstalled = manager;
    return manager;
}

Manager* installedManager() {
    return gInstalled;
}

} // namespace vkUndo

// Undo reports always go to the error channel, and the result is always 0.
extern "C" int vkUndoReport(const char* format, ...) {
    va_list args;
    va_start(args, format);
    rptVError(format, args);
    va_end(args);
    return 0;
}
