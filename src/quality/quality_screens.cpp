#include "quality/quality_screens.h"

#include "core/app/screen_host.h"
#include "quality/doc_issue.h"
#include "quality/doc_master.h"

// The quality document screens, by the names the dashboard and the register open them by.
void register_quality_screens()
{
    register_screen("doc_master", [] { return new doc_master; });
    register_screen("doc_issue", [] { return new doc_issue; });
}
