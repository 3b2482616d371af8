#pragma once
// The forms runtime: start-up, forms, the message loop and the end of the program.
#include <functional>

#include "forms/form.h"

namespace forms {

// OLE initialised, common controls ready, the program's folder made the current folder.
void Initialise();

// The one end-of-program routine; runs once, on the UI thread, after the last form is gone.
// It belongs to the run of the message loop that ends next: that run drops it.
void SetEndRoutine(std::function<void()> routine);

// Creates the form with its units, raises its "created" event while the window is still
// hidden, then shows it (ShowForm). After the message loop has returned, the first form loaded begins a
// new run: not ending, and no end routine but one set since the old run ended.
Form& LoadForm(const FormDef& def, bool show = true);

// Shows a hidden form with the form and every unit in it painted before the thread gets back
// to a message loop, so that the screen's first frame of it is the whole form; returns once the
// screen shows it (a second at most), then raises its "shown" event.
void ShowForm(Form& form);

// The live form of that name, or nullptr.
Form* FindForm(const Text& name);
int FormCount();

// Runs until the last form window is destroyed (or the program is ended), then runs the
// end-of-program routine and returns the exit code.
int RunMessageLoop();

// Ends the program with an exit code; any thread. The UI thread destroys the remaining
// forms (their "about to be destroyed" events run) and then the end-of-program routine.
void EndProgram(int exitCode);
bool Ending();

// Runs `work` on the UI thread and waits for it to finish (at once when called there).
// False, with `work` not run, when the UI thread takes no more work.
bool RunOnUiThread(const std::function<void()>& work);
bool IsUiThread();

// Dispatches pending window messages; stops at WM_QUIT and leaves it queued.
void PumpMessages();

// Forwarding for container windows that are not forms (page controls, panels).
void ForwardChildMessages(HWND container);

}  // namespace forms
