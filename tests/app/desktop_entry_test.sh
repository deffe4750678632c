# The desktop entry passes desktop-file-validate without an error, a warning or a hint (a hint such
# as two main categories makes a menu list the program twice).
# Usage: desktop_entry_test.sh DESKTOP_FILE
report=$(desktop-file-validate "$1" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$report" ]; then
  echo "FAIL: desktop-file-validate $1 (status $status): $report"
  exit 1
fi
echo "ok: $1 validates cleanly"
