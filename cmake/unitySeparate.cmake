# Files that define file-local names another file of their library defines
# as well, or that another file's using-directive makes ambiguous: a batch
# would hold both, so they are compiled on their own.
set(TOLVANE_UNITY_SEPARATE)
