#pragma once

// Registers the material issue screens (cutting and embroidery issue).
void register_material_issue_screens();
