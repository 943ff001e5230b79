// Starts the pointer program for the pointer pane without holding up the
// whiteboard: creating its automation object, and asking the program to
// register itself, both wait for another process (seconds when it is slow to
// start, indefinitely when it hangs), so each runs on a thread of its own
// and reports to the pane with a posted message. A pane that goes away
// abandons what is under way: nothing more is posted to it, and the thread
// lets go of whatever it made when it is done.
#pragma once

#include <windows.h>

#include <memory>

struct IMvPointer;
struct PointerLaunch;
struct PointerRegistration;

class CPointerServerLauncher
{
public:
    CPointerServerLauncher() = default;
    ~CPointerServerLauncher();
    CPointerServerLauncher(const CPointerServerLauncher&) = delete;
    CPointerServerLauncher& operator=(const CPointerServerLauncher&) = delete;

    // Creates the program's automation object as a local server on the
    // calling thread, waiting for the program to start when it must.
    static HRESULT CreateServer(IMvPointer** pointer);

    // Creates the object as a local server on a thread; posts message to
    // pane once the creation ended, successfully or not. FALSE when no
    // thread could be started (nothing will be posted).
    BOOL StartCreate(HWND pane, UINT message);
    BOOL IsCreating() const { return m_create != nullptr; }
    // After the creation's message: the object it made (a reference the
    // caller owns), null with the failure in result otherwise.
    IMvPointer* TakeCreated(HRESULT* result);

    // Runs exe with "/RegServer" through the shell's verb "RunAs" (the
    // system may ask the user to allow it) on a thread, waits up to waitMs
    // for it to end, then posts message to pane with wParam TRUE when the
    // program ran. FALSE when no thread could be started.
    BOOL StartRegister(HWND pane, UINT message, const wchar_t* exe, const wchar_t* folder, DWORD waitMs);
    BOOL IsRegistering() const { return m_register != nullptr; }
    // After the registration's message.
    void RegistrationReported() { m_register.reset(); }

    // The pane goes: posts nothing more, never waits.
    void Abandon();

    // Waits up to timeoutMs for creations still under way; TRUE when none
    // is left. The program's end waits so, after its windows are gone: a
    // process that ends while a creation waits for the pointer program's
    // start takes that thread with it, and the object made for it is never
    // let go, so the pointer program, which ends when its last object goes,
    // would run on with nobody to use it.
    static BOOL WaitForCreations(DWORD timeoutMs);

private:
    std::shared_ptr<PointerLaunch> m_create;
    std::shared_ptr<PointerRegistration> m_register;
};
