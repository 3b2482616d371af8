/*
 * Shared runtime hooks: window class registration, form-destroyed notice, and class names.
 */
#pragma once
#include <windows.h>

namespace forms {
class Form;
namespace internal {

void RegisterClasses();
void FormDestroyed(Form* form);
extern const char kFormClass[];
extern const char kPictureClass[];
extern const char kPagesClass[];

}  // namespace internal
}  // namespace forms
