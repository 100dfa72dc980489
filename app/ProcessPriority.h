#ifndef PULSOVAR_PROCESS_PRIORITY_H
#define PULSOVAR_PROCESS_PRIORITY_H

// Asks the system to schedule this process ahead of ordinary programs, so that a tap is
// handled at once even while the machine is busy. A refusal changes nothing and is not
// reported: the program simply runs at normal priority.
void RaiseProcessPriority();

#endif
