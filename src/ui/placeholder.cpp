// Keeps the UI library non-empty until its windows exist.
