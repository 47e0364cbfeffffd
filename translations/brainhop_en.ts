<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About us</source>
        <translation>About us</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>More at </source>
        <translation>More at </translation>
    </message>
</context>
<context>
    <name>AppStartup</name>
    <message>
        <source>Your attempts cannot be kept: %1. You can play, but finished quizzes will not appear in your history.</source>
        <translation>Your attempts cannot be kept: %1. You can play, but finished quizzes will not appear in your history.</translation>
    </message>
    <message>
        <source>The file that keeps your past attempts could not be read, so the quizzes cannot start.

%1.</source>
        <translation>The file that keeps your past attempts could not be read, so the quizzes cannot start.

%1.</translation>
    </message>
    <message>
        <source>&quot;Start a new history&quot; keeps the old file, unchanged, as %1 and starts an empty history. &quot;Quit&quot; changes nothing.</source>
        <translation>&quot;Start a new history&quot; keeps the old file, unchanged, as %1 and starts an empty history. &quot;Quit&quot; changes nothing.</translation>
    </message>
    <message>
        <source>The file that keeps your past attempts could not be opened, so the quizzes cannot start.

%1.</source>
        <translation>The file that keeps your past attempts could not be opened, so the quizzes cannot start.

%1.</translation>
    </message>
    <message>
        <source>Put it right, or move it away, and start again.</source>
        <translation>Put it right, or move it away, and start again.</translation>
    </message>
</context>
<context>
    <name>BankCache</name>
    <message>
        <source>%1: %2 imported; %3:</source>
        <translation>%1: %2 imported; %3:</translation>
    </message>
    <message>
        <source>1 question</source>
        <translation>1 question</translation>
    </message>
    <message numerus="yes">
        <source>%n questions</source>
        <translation>
            <numerusform>%n question</numerusform>
            <numerusform>%n questions</numerusform>
        </translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 warning</translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>… and %n more; brainhop-import lists them all.</source>
        <translation>
            <numerusform>… and %n more; brainhop-import lists them all.</numerusform>
            <numerusform>… and %n more; brainhop-import lists them all.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BankOpeningPanel</name>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 cannot be opened</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Opening %1</translation>
    </message>
    <message>
        <source>Part of the question bank read</source>
        <translation>Part of the question bank read</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ContentNoteRow</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close the note</source>
        <translation>Close the note</translation>
    </message>
</context>
<context>
    <name>ContentOpener</name>
    <message>
        <source>%1: the app could not be started on it</source>
        <translation>%1: the app could not be started on it</translation>
    </message>
    <message>
        <source>Cannot open it. %1</source>
        <translation>Cannot open it. %1</translation>
    </message>
    <message>
        <source>%1: not a file on this computer</source>
        <translation>%1: not a file on this computer</translation>
    </message>
</context>
<context>
    <name>DueReviewWords</name>
    <message numerus="yes">
        <source>Review %n due questions</source>
        <translation>
            <numerusform>Review %n due question</numerusform>
            <numerusform>Review %n due questions</numerusform>
        </translation>
    </message>
    <message>
        <source>Review due questions</source>
        <translation>Review due questions</translation>
    </message>
    <message>
        <source>Nothing is due.</source>
        <translation>Nothing is due.</translation>
    </message>
    <message numerus="yes">
        <source>Nothing is due. Next: %1, %n questions</source>
        <translation>
            <numerusform>Nothing is due. Next: %1, %n question</numerusform>
            <numerusform>Nothing is due. Next: %1, %n questions</numerusform>
        </translation>
    </message>
    <message>
        <source>later today</source>
        <translation>later today</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>tomorrow</translation>
    </message>
    <message numerus="yes">
        <source>in %n days</source>
        <translation>
            <numerusform>in %n day</numerusform>
            <numerusform>in %n days</numerusform>
        </translation>
    </message>
    <message>
        <source>Review 1 due question</source>
        <translation>Review 1 due question</translation>
    </message>
    <message>
        <source>Nothing is due. Next: %1, 1 question</source>
        <translation>Nothing is due. Next: %1, 1 question</translation>
    </message>
</context>
<context>
    <name>ErrorPage</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>ERROR: Please try again.</source>
        <translation>ERROR: Please try again.</translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>Main menu. F10 or the Menu key opens the navigation drawer.</source>
        <translation>Main menu. F10 or the Menu key opens the navigation drawer.</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Opens the navigation drawer, as F10 does.</source>
        <translation>Opens the navigation drawer, as F10 does.</translation>
    </message>
    <message>
        <source>Navigation drawer</source>
        <translation>Navigation drawer</translation>
    </message>
    <message>
        <source>المحاور</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>الامتحانات</source>
        <translation>Quizzes</translation>
    </message>
    <message>
        <source>Quiz History</source>
        <translation>Quiz History</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Start Quiz</source>
        <translation>Start Quiz</translation>
    </message>
    <message>
        <source>Quiz Category</source>
        <translation>Quiz Category</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Version: 1.00</source>
        <translation>Version: 1.00</translation>
    </message>
</context>
<context>
    <name>LeaveQuizDialog</name>
    <message>
        <source>Leave this quiz?</source>
        <translation>Leave this quiz?</translation>
    </message>
    <message>
        <source>Your answers will not be kept.</source>
        <translation>Your answers will not be kept.</translation>
    </message>
    <message>
        <source>Keep playing</source>
        <translation>Keep playing</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Leave</translation>
    </message>
</context>
<context>
    <name>OpenFileDialog</name>
    <message>
        <source>Open a question bank, or a quiz folder&apos;s category.json</source>
        <translation>Open a question bank, or a quiz folder&apos;s category.json</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Up to the folder above</source>
        <translation>Up to the folder above</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>Files and folders</source>
        <translation>Files and folders</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message>
        <source>%1 cannot be read: no permission.</source>
        <translation>%1 cannot be read: no permission.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 cannot be read.</translation>
    </message>
    <message>
        <source>Nothing here to open.</source>
        <translation>Nothing here to open.</translation>
    </message>
    <message>
        <source>Question banks and quiz files</source>
        <translation>Question banks and quiz files</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Every file is listed; one that is no question bank is refused.</source>
        <translation>Every file is listed; one that is no question bank is refused.</translation>
    </message>
    <message>
        <source>Lists banks named .gift, .aiken, .txt, .xml or .csv, and the category.json or quiz.json of a quiz folder.</source>
        <translation>Lists banks named .gift, .aiken, .txt, .xml or .csv, and the category.json or quiz.json of a quiz folder.</translation>
    </message>
</context>
<context>
    <name>ProgressScreen</name>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>By category</source>
        <translation>By category</translation>
    </message>
    <message>
        <source>Categories played</source>
        <translation>Categories played</translation>
    </message>
    <message>
        <source>By quiz</source>
        <translation>By quiz</translation>
    </message>
    <message>
        <source>Quizzes played</source>
        <translation>Quizzes played</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Due today: %1 · learned: %2 of %3 · retention over 30 days: %4%</source>
        <translation>Due today: %1 · learned: %2 of %3 · retention over 30 days: %4%</translation>
    </message>
    <message>
        <source>Due today: %1 · learned: %2 of %3</source>
        <translation>Due today: %1 · learned: %2 of %3</translation>
    </message>
</context>
<context>
    <name>QuizCategoryDetailsScreen</name>
    <message>
        <source>التمارين</source>
        <translation>Exercises</translation>
    </message>
</context>
<context>
    <name>QuizCategoryScreen</name>
    <message>
        <source>المحاور</source>
        <translation>Categories</translation>
    </message>
</context>
<context>
    <name>QuizHistoryScreen</name>
    <message>
        <source>Quiz History</source>
        <translation>Quiz History</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Start Again</source>
        <translation>Start Again</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Score: </source>
        <translation>Score: </translation>
    </message>
    <message>
        <source>Time Taken: </source>
        <translation>Time Taken: </translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Date: </translation>
    </message>
</context>
<context>
    <name>QuizResultScreen</name>
    <message>
        <source>You have completed the quiz</source>
        <translation>You have completed the quiz</translation>
    </message>
    <message>
        <source>Your Score</source>
        <translation>Your Score</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Congratulations!</source>
        <translation>Congratulations!</translation>
    </message>
    <message>
        <source>TRY AGAIN YOU HAVE BEEN FAILED :( !</source>
        <translation>TRY AGAIN YOU HAVE BEEN FAILED :( !</translation>
    </message>
    <message>
        <source>Practice round of missed questions: not added to the history</source>
        <translation>Practice round of missed questions: not added to the history</translation>
    </message>
    <message>
        <source>This attempt was not saved in your history: %1.</source>
        <translation>This attempt was not saved in your history: %1.</translation>
    </message>
    <message>
        <source>Review of due questions: not added to the history</source>
        <translation>Review of due questions: not added to the history</translation>
    </message>
</context>
<context>
    <name>QuizReviewScreen</name>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Review: %1</source>
        <translation>Review: %1</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Score: </source>
        <translation>Score: </translation>
    </message>
</context>
<context>
    <name>QuizScreen</name>
    <message>
        <source>Choose all that apply</source>
        <translation>Choose all that apply</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Question %1 of %2</source>
        <translation>Question %1 of %2</translation>
    </message>
    <message>
        <source>Practice · %1</source>
        <translation>Practice · %1</translation>
    </message>
    <message>
        <source>%1 seconds left</source>
        <translation>%1 seconds left</translation>
    </message>
    <message>
        <source>No time limit</source>
        <translation>No time limit</translation>
    </message>
    <message>
        <source>+ Seconds</source>
        <translation>+ Seconds</translation>
    </message>
    <message>
        <source> Seconds</source>
        <translation> Seconds</translation>
    </message>
    <message>
        <source>Review · %1</source>
        <translation>Review · %1</translation>
    </message>
</context>
<context>
    <name>ScreenHeader</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ScreenWords</name>
    <message>
        <source>٠١٢٣٤٥٦٧٨٩</source>
        <comment>the ten digits a badge writes its count in, 0 to 9</comment>
        <translation>0123456789</translation>
    </message>
    <message numerus="yes">
        <source>%1 سؤال</source>
        <comment>a badge: the count of questions of a quiz</comment>
        <translation>
            <numerusform>%1 question</numerusform>
            <numerusform>%1 questions</numerusform>
        </translation>
    </message>
    <message>
        <source>✓ Right</source>
        <translation>✓ Right</translation>
    </message>
    <message>
        <source>✗ Wrong</source>
        <translation>✗ Wrong</translation>
    </message>
    <message>
        <source>– No answer</source>
        <translation>– No answer</translation>
    </message>
    <message>
        <source>No answer (skipped)</source>
        <translation>No answer (skipped)</translation>
    </message>
    <message>
        <source>No answer (time ran out)</source>
        <translation>No answer (time ran out)</translation>
    </message>
    <message>
        <source>Your answers: %1</source>
        <translation>Your answers: %1</translation>
    </message>
    <message>
        <source>Your answer: %1</source>
        <translation>Your answer: %1</translation>
    </message>
    <message>
        <source>This question has no correct option</source>
        <translation>This question has no correct option</translation>
    </message>
    <message>
        <source>Correct answer: %1</source>
        <translation>Correct answer: %1</translation>
    </message>
    <message>
        <source>Correct answers: %1</source>
        <translation>Correct answers: %1</translation>
    </message>
    <message>
        <source>the correct answer is %1</source>
        <translation>the correct answer is %1</translation>
    </message>
    <message>
        <source>the correct answers are %1</source>
        <translation>the correct answers are %1</translation>
    </message>
    <message>
        <source>the question has no correct option</source>
        <translation>the question has no correct option</translation>
    </message>
    <message>
        <source>This question has changed in the quiz file since the attempt.</source>
        <translation>This question has changed in the quiz file since the attempt.</translation>
    </message>
    <message>
        <source>This quiz is no longer in the quiz file.</source>
        <translation>This quiz is no longer in the quiz file.</translation>
    </message>
    <message>
        <source>Your answer was right.</source>
        <translation>Your answer was right.</translation>
    </message>
    <message>
        <source>Your answer was wrong.</source>
        <translation>Your answer was wrong.</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>Question %1: %2 %3</source>
        <translation>Question %1: %2 %3</translation>
    </message>
    <message>
        <source>Question %1, %2: no answer, skipped; %3.</source>
        <translation>Question %1, %2: no answer, skipped; %3.</translation>
    </message>
    <message>
        <source>Question %1, %2: no answer, the time ran out; %3.</source>
        <translation>Question %1, %2: no answer, the time ran out; %3.</translation>
    </message>
    <message>
        <source>Question %1, %2: your answer %3 was right; %4.</source>
        <translation>Question %1, %2: your answer %3 was right; %4.</translation>
    </message>
    <message>
        <source>Question %1, %2: your answer %3 was wrong; %4.</source>
        <translation>Question %1, %2: your answer %3 was wrong; %4.</translation>
    </message>
    <message>
        <source>Answers were not kept for this attempt.</source>
        <translation>Answers were not kept for this attempt.</translation>
    </message>
    <message>
        <source>This quiz is no longer in the quiz file, so its questions cannot be shown.</source>
        <translation>This quiz is no longer in the quiz file, so its questions cannot be shown.</translation>
    </message>
    <message>
        <source>Practise the missed question</source>
        <translation>Practise the missed question</translation>
    </message>
    <message numerus="yes">
        <source>Practise the %n missed questions</source>
        <translation>
            <numerusform>Practise the %n missed question</numerusform>
            <numerusform>Practise the %n missed questions</numerusform>
        </translation>
    </message>
    <message>
        <source>Category %1</source>
        <translation>Category %1</translation>
    </message>
    <message>
        <source>No quiz played yet.</source>
        <translation>No quiz played yet.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries of the history have a score in another form and are left out.</source>
        <translation>
            <numerusform>%n entry of the history has a score in another form and is left out.</numerusform>
            <numerusform>%n entries of the history have a score in another form and are left out.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 attempt</source>
        <translation>1 attempt</translation>
    </message>
    <message numerus="yes">
        <source>%n attempts</source>
        <translation>
            <numerusform>%n attempt</numerusform>
            <numerusform>%n attempts</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · best %2 · last %3</source>
        <translation>%1 · best %2 · last %3</translation>
    </message>
    <message>
        <source>1 quiz</source>
        <translation>1 quiz</translation>
    </message>
    <message numerus="yes">
        <source>%n quizzes</source>
        <translation>
            <numerusform>%n quiz</numerusform>
            <numerusform>%n quizzes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 · %3 of %4 right (%5) · %6</source>
        <translation>%1 of %2 · %3 of %4 right (%5) · %6</translation>
    </message>
    <message>
        <source>pass %1%</source>
        <translation>pass %1%</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>Score over time: 1 attempt on %1</source>
        <translation>Score over time: 1 attempt on %1</translation>
    </message>
    <message numerus="yes">
        <source>Score over time: %n attempts from %1 to %2</source>
        <translation>
            <numerusform>Score over time: %n attempt from %1 to %2</numerusform>
            <numerusform>Score over time: %n attempts from %1 to %2</numerusform>
        </translation>
    </message>
    <message>
        <source>, first %1, lowest %2, highest %3, last %4.</source>
        <translation>, first %1, lowest %2, highest %3, last %4.</translation>
    </message>
    <message>
        <source>, scoring in order %1.</source>
        <translation>, scoring in order %1.</translation>
    </message>
    <message>
        <source> The pass mark is %1%.</source>
        <translation> The pass mark is %1%.</translation>
    </message>
    <message>
        <source>1 entry of the history has a score in another form and is left out.</source>
        <translation>1 entry of the history has a score in another form and is left out.</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 byte</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>%1, folder</source>
        <translation>%1, folder</translation>
    </message>
    <message>
        <source>%1, %2, changed %3</source>
        <translation>%1, %2, changed %3</translation>
    </message>
</context>
<context>
    <name>SettingsProblemWindow</name>
    <message>
        <source>Your settings file cannot be read</source>
        <translation>Your settings file cannot be read</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Start a new history</source>
        <translation>Start a new history</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Time per question</source>
        <translation>Time per question</translation>
    </message>
    <message>
        <source>Announce the last 10 seconds</source>
        <translation>Announce the last 10 seconds</translation>
    </message>
    <message>
        <source>Show the answer after each question</source>
        <translation>Show the answer after each question</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Ctrl+Plus and Ctrl+Minus change it anywhere, Ctrl+0 goes back to 100%.</source>
        <translation>Ctrl+Plus and Ctrl+Minus change it anywhere, Ctrl+0 goes back to 100%.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Exam date</source>
        <translation>Exam date</translation>
    </message>
    <message>
        <source>Until the day, the review of due questions also brings the questions of the category you would be unlikely to recall on it.</source>
        <translation>Until the day, the review of due questions also brings the questions of the category you would be unlikely to recall on it.</translation>
    </message>
    <message>
        <source>%1 (exam on %2)</source>
        <translation>%1 (exam on %2)</translation>
    </message>
    <message>
        <source>year-month-day</source>
        <translation>year-month-day</translation>
    </message>
    <message>
        <source>Exam date of %1, as year-month-day</source>
        <translation>Exam date of %1, as year-month-day</translation>
    </message>
    <message>
        <source>No exam date</source>
        <translation>No exam date</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Write the day as year-month-day, such as 2025-06-30.</source>
        <translation>Write the day as year-month-day, such as 2025-06-30.</translation>
    </message>
    <message>
        <source>That day has passed: choose today or a later day.</source>
        <translation>That day has passed: choose today or a later day.</translation>
    </message>
    <message>
        <source>The exam dates could not be read or kept: %1</source>
        <translation>The exam dates could not be read or kept: %1</translation>
    </message>
    <message>
        <source>As the quiz sets</source>
        <translation>As the quiz sets</translation>
    </message>
    <message>
        <source>Double time</source>
        <translation>Double time</translation>
    </message>
    <message>
        <source>Ten times the time</source>
        <translation>Ten times the time</translation>
    </message>
    <message>
        <source>No time limit</source>
        <translation>No time limit</translation>
    </message>
    <message>
        <source>In practice rounds</source>
        <translation>In practice rounds</translation>
    </message>
    <message>
        <source>Also in whole quizzes</source>
        <translation>Also in whole quizzes</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>As shipped</source>
        <translation>As shipped</translation>
    </message>
    <message>
        <source>Questions in a round of review</source>
        <translation>Questions in a round of review</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>StudySections</name>
    <message>
        <source>Exams</source>
        <translation>Exams</translation>
    </message>
    <message>
        <source>Ready for %1: %2% of questions</source>
        <translation>Ready for %1: %2% of questions</translation>
    </message>
    <message>
        <source>%1 questions a day cannot get every question there by then; %2 a day would.</source>
        <translation>%1 questions a day cannot get every question there by then; %2 a day would.</translation>
    </message>
    <message>
        <source>Where to work</source>
        <translation>Where to work</translation>
    </message>
    <message>
        <source>Due today: %1</source>
        <translation>Due today: %1</translation>
    </message>
    <message>
        <source>Learned (held for 21 days or more): %1 of %2 questions</source>
        <translation>Learned (held for 21 days or more): %1 of %2 questions</translation>
    </message>
    <message>
        <source>Retention over the last 30 days: %1% of %2 reviews recalled</source>
        <translation>Retention over the last 30 days: %1% of %2 reviews recalled</translation>
    </message>
    <message>
        <source>No reviews in the last 30 days.</source>
        <translation>No reviews in the last 30 days.</translation>
    </message>
    <message>
        <source>Your hardest questions</source>
        <translation>Your hardest questions</translation>
    </message>
    <message>
        <source>Opens the review of the quiz.</source>
        <translation>Opens the review of the quiz.</translation>
    </message>
    <message>
        <source>The history holds no attempt of this quiz to review.</source>
        <translation>The history holds no attempt of this quiz to review.</translation>
    </message>
    <message>
        <source>%1 · times missed: %2</source>
        <translation>%1 · times missed: %2</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>TimeIndicator</name>
    <message>
        <source>Time left</source>
        <translation>Time left</translation>
    </message>
    <message>
        <source>%1 of %2 seconds</source>
        <translation>%1 of %2 seconds</translation>
    </message>
</context>
<context>
    <name>Words</name>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
</TS>
