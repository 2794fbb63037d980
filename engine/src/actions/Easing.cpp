// Placeholder until the action library lands.
namespace pond::detail { int actionsModuleAnchor = 0; }
