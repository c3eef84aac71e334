// Keeps the core library non-empty until the platform layer lands.
namespace { int qvPlaceholder = 0; }
