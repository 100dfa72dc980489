// The emulator of the arm64 testbeds: qemu, as the processor of a Raspberry Pi 4 (a Cortex-A72,
// Armv8.0, the baseline of Debian's arm64) rather than qemu's own "max". Debian 13's programs
// are built to use pointer authentication where the processor has it, and qemu emulates "max"'s
// so slowly that they run some thirty times slower; on a processor without it, those
// instructions do nothing, as on the Pi.
//
//   arm64-emulator PROGRAM ARG...       (registered in binfmt_misc, which calls it so)
//
// Built static, with the path of qemu's static emulator in PULSOVAR_QEMU: the kernel opens it
// once, when it is registered, and runs it in any system, where qemu must be at that path too.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int /*argc*/, char* argv[])
{
    // (The testbed's tools start their commands with nothing of their caller's environment.)
    setenv("QEMU_CPU", "cortex-a72", 0);
    char qemu[] = PULSOVAR_QEMU;
    argv[0] = qemu;
    execv(qemu, argv);
    std::perror(PULSOVAR_QEMU);
    return 127;
}
